// BACKUP by the real program (build/talvor --terminal in tmux) from build/talvor-sim over a
// pseudo-terminal, the program killed with SIGKILL in the middle of the transfer: the old
// R8BACKUP.SAV stays byte for byte; the next run's BACKUP completes, and a temporary file
// that a killed run left behind does not survive it.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>

#include "tests/support/process_support.h"
#include "tests/support/tmux_session.h"

namespace talvor::testing {
namespace {

const std::string kBin = TALVOR_BINARY_DIR;
// The R8A's 440 channels take about half a minute at the line's speed.
constexpr double kWholeBackup = 240;

std::string sessionScript(const std::string& dir) {
  return programScript(dir, kBin + "/talvor --terminal", "", true);
}

// From COMMAND> to the transfer under way, the overwrite question answered Y.
void startBackup(TmuxSession& session, const std::string& dir) {
  ASSERT_TRUE(session.waitUntil([&] { return session.contains("COMMAND>"); }))
      << joined(session.capture()) << readText(dir + "/talvor.err");
  session.type("BACKUP");
  session.key("Enter");
  ASSERT_TRUE(session.waitUntil([&] {
    return session.contains("DO YOU REALLY WANT TO OVERWRITE FILE R8BACKUP.SAV");
  })) << joined(session.capture());
  session.type("Y");
  session.key("Enter");
}

TEST(KilledDuringBackup, KeepsTheOldFileAndTheNextRunReplacesIt) {
  if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed (Debian package tmux)";
  const std::string dir = makeTempDirectory("killedbackup");
  Child sim = startProcess(kBin + "/talvor-sim", {"R8A"}, dir);
  const std::string device = readLine(sim, 10);
  ASSERT_EQ(device.rfind("/dev/", 0), 0u) << device;
  std::ofstream(dir + "/TALVOR.CFG") << device << "\r\n0,test\r\nR8A\r\nLOCAL\r\n";
  const std::string backup = dir + "/R8BACKUP.SAV";
  const std::string temporary = backup + ".tmp";
  const std::string old =
      " CH,HZ,SYNC,MEMLOCK,NBLANK,AGC,GAIN,NOTCH,ANT,MODE, BW,  FREQMHZ,   NAME\r\n"
      "  5, M, OFF,    OFF,   OFF,S  ,NONE,  OFF,1  ,AM  ,6.0,  7.10000,OLD       \r\n";
  std::ofstream(backup, std::ios::binary) << old;

  {
    TmuxSession session(dir, sessionScript(dir), 80, 30);
    ASSERT_TRUE(session.waitUntil([&] { return session.contains("COMMAND>"); }))
        << joined(session.capture()) << readText(dir + "/talvor.err");
    // The working channel stored in channel 5: a memory with nothing in it is never backed up.
    session.type("PR");
    session.key("Enter");
    ASSERT_TRUE(session.waitUntil([&] { return session.contains("CHANNEL>"); }))
        << joined(session.capture());
    session.type("5");
    session.key("Enter");
    startBackup(session, dir);
    // A few blocks answered, the file not yet written.
    ASSERT_TRUE(waitForText(sim.stderrPath, "BR 20,", 30)) << readText(sim.stderrPath);
    ASSERT_EQ(::kill(programPid(dir), SIGKILL), 0);
    ASSERT_TRUE(session.waitUntil([&] { return session.contains("EXITED 137"); }))
        << joined(session.capture());
  }
  EXPECT_EQ(readText(backup), old);
  EXPECT_FALSE(std::filesystem::exists(temporary));

  // As a run killed between writing and renaming would leave it.
  std::ofstream(temporary, std::ios::binary) << "HALF A BACKUP";
  {
    TmuxSession session(dir, sessionScript(dir), 80, 30);
    startBackup(session, dir);
    EXPECT_TRUE(session.waitUntil([&] { return readText(backup) != old; }, kWholeBackup))
        << joined(session.capture());
    EXPECT_TRUE(session.waitUntil([&] { return session.contains("COMMAND>"); }))
        << joined(session.capture());
    session.type("END");
    session.key("Enter");
    EXPECT_TRUE(session.waitUntil([&] { return session.contains("EXITED 0"); }))
        << joined(session.capture()) << readText(dir + "/talvor.err");
  }
  stopProcess(sim);
  const std::string written = readText(backup);
  EXPECT_EQ(written.rfind(" CH,HZ,", 0), 0u) << written.substr(0, 200);
  EXPECT_NE(written.find("\r\n  5, M, OFF,"), std::string::npos) << written;
  EXPECT_FALSE(std::filesystem::exists(temporary));
}

}  // namespace
}  // namespace talvor::testing
