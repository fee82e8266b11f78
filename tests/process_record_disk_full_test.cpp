// A disk that fills mid-recording: the recording stops with its message at the schedule's
// message place, what was written reads back, and the schedule goes on. Made by a file-size
// limit on build/talvor-script (writes beyond it fail as on a full disk), and by a tiny tmpfs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/sound_file.h"
#include "tests/support/process_support.h"

namespace talvor::testing {
namespace {

const std::string kBin = TALVOR_BINARY_DIR;

constexpr const char* kScript =
    "clock 22:59:00\n"
    "audio tone 1000 -12\n"
    "start\n"
    "run 5\n"
    "line SCHEDULE\n"
    "run 0.5\n"
    "line NEWS.SKD\n"
    "run 100\n"
    "expect 21 RECORDING STOPPED- DISK FULL\n"
    "blank 1\n"
    "run 60\n"
    "expect 25  CURRENT>\n"
    "key E\n"
    "run 2\n"
    "expect 20 COMMAND>\n";

// Runs the script with files limited to `limit` bytes; its exit status.
int runLimited(const std::string& dir, rlim_t limit) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const rlimit fileSize{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &fileSize);
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    const int out = ::open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(out, 2);
    const std::string program = kBin + "/talvor-script";
    ::execl(program.c_str(), program.c_str(), "--record", "rec", "test.script", nullptr);
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RecordingDiskFull, StopsTheRecordingKeepsWhatWasWrittenAndGoesOn) {
  const std::string dir = makeTempDirectory("recordfull");
  std::ofstream(dir + "/TALVOR.CFG") << "COM1\r\n0,test\r\nR8B\r\nUTC\r\n";
  std::ofstream(dir + "/NEWS.SKD")
      << "CH,HZ,SYNC,MEMLOCK,NBLANK,AGC,GAIN,NOTCH,ANT,MODE,BW,FREQMHZ,NAME,START,END\r\n"
         "1,M,OFF,OFF,OFF,S,OFF,OFF,1,AM,6.0,9.58,\"NEWS\",2300TO,2302TF\r\n";
  std::ofstream(dir + "/test.script") << kScript;
  // Room for a few seconds of the tone.
  EXPECT_EQ(runLimited(dir, 64 * 1024), 0) << readText(dir + "/out.txt");

  SoundFileSummary summary;
  std::string error;
  ASSERT_TRUE(
      readSoundFileSummary(dir + "/rec/20000101-230000Z-9580.00kHz-NEWS.flac", summary, error))
      << error;
  EXPECT_GT(summary.frames, 16000 * 2);
  EXPECT_NEAR(summary.peakDbfs, -12, 0.1);
}

// The same on a tiny tmpfs, where the disk is full indeed (ENOSPC); a folder that small is
// also said to be short of room at the start. Needs a mount namespace of one's own.
TEST(RecordingDiskFull, OnATinyFileSystem) {
  const std::string dir = makeTempDirectory("recordtmpfs");
  std::ofstream(dir + "/TALVOR.CFG") << "COM1\r\n0,test\r\nR8B\r\nUTC\r\n";
  std::ofstream(dir + "/NEWS.SKD")
      << "CH,HZ,SYNC,MEMLOCK,NBLANK,AGC,GAIN,NOTCH,ANT,MODE,BW,FREQMHZ,NAME,START,END\r\n"
         "1,M,OFF,OFF,OFF,S,OFF,OFF,1,AM,6.0,9.58,\"NEWS\",2300TO,2302TF\r\n";
  std::ofstream(dir + "/test.script") << kScript;
  std::filesystem::create_directories(dir + "/tiny");
  const std::string command = "cd " + dir +
                              " && unshare -rm sh -c 'mount -t tmpfs -o size=128k none tiny && "
                              "exec " +
                              kBin + "/talvor-script --record tiny/rec test.script' > out.txt 2>&1";
  const int status = std::system(command.c_str());
  const std::string said = readText(dir + "/out.txt");
  if (said.find("unshare") != std::string::npos || said.find("mount") != std::string::npos)
    GTEST_SKIP() << "no mount namespace here: " << said;
  EXPECT_EQ(status, 0) << said;
  EXPECT_NE(said.find("talvor-script: tiny/rec has room for less than an hour of flac recording"),
            std::string::npos)
      << said;
}

}  // namespace
}  // namespace talvor::testing
