// The copy STORE MEM keeps of a channel file before it rewrites it: private as the file it
// copies, and made whole even where a killed run left its temporary file behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/script_runner.h"

namespace talvor::testing {
namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(StoreMemCopy, KeepsTheFilesModeAndReplacesATemporaryFileLeftBehind) {
  const fs::path dir =
      fs::temp_directory_path() / ("talvor-storecopy-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  const std::string file = "7,M,OFF,OFF,OFF,F,NONE,OFF,1,AM,6.0,9.58,SEVEN\r\n";
  std::ofstream("MINE.TXT", std::ios::binary) << file;
  ::chmod("MINE.TXT", 0600);
  // As a run killed during the copy leaves it, read-only as a copy of a read-only file is.
  std::ofstream("MINE.TXT.BAK.tmp", std::ios::binary) << "HALF A COPY";
  ::chmod("MINE.TXT.BAK.tmp", 0444);

  std::istringstream script("run 3\nline STORE MEM\nrun 0.5\nline MINE.TXT\nrun 5\nrow 22\n");
  std::ostringstream out, err;
  const int status = runner::runScript(script, out, err, {});
  struct stat copy {};
  const bool copied = ::stat("MINE.TXT.BAK", &copy) == 0;
  const std::string copyText = contentsOf("MINE.TXT.BAK");
  const bool leftover = fs::exists("MINE.TXT.BAK.tmp");
  fs::current_path(before);
  fs::remove_all(dir);

  ASSERT_EQ(status, 0) << out.str() << err.str();
  ASSERT_TRUE(copied) << out.str();
  EXPECT_EQ(copy.st_mode & 0777, 0600u);
  EXPECT_EQ(copyText, file);
  EXPECT_FALSE(leftover);
  EXPECT_EQ(out.str().find("CANNOT BE WRITTEN"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace talvor::testing
