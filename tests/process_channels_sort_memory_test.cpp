// The memory a huge channel file costs to load, measured in a child process so that nothing
// else the tests hold counts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "channels/channel_sort.h"
#include "platform/files.h"

namespace talvor {
namespace {

// The peak resident size (VmHWM) or the present one (VmRSS) in bytes.
long long residentBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == field + ":") {
      long long kilobytes = 0;
      status >> kilobytes;
      return kilobytes * 1024;
    }
  }
  return -1;
}

TEST(ChannelSort, AMillionLineFileLoadsWithinThreeTimesItsSize) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's own bookkeeping would be measured";
#endif
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("talvor-sortmem-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "HUGE.TXT").string();
  long long size = 0;
  {
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < 1000000; ++i)
      out << (999 - i % 1000) << ",M,OFF,OFF,OFF,F,NONE,OFF,1,AM,6.0,9.58,N" << i % 97 << "\r\n";
  }
  size = static_cast<long long>(std::filesystem::file_size(path));

  const pid_t child = ::fork();
  if (child == 0) {
    // Peak from here on: resetting it needs a kernel that allows it; without, the peak so far
    // is that of a process that has not read the file yet.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long long before = residentBytes("VmRSS");
    std::string contents;
    if (!readFile(path, contents)) ::_exit(2);
    const SortedChannelFile sorted = sortChannelFile(contents);
    const long long peak = residentBytes("VmHWM");
    if (sorted.channels.size() != 1000) ::_exit(3);
    ::_exit(peak - before <= 3 * size ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: over three times the file of " << size << " bytes";
}

}  // namespace
}  // namespace talvor
