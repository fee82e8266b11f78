// build/talvor against build/talvor-sim --link: the emulator unplugged and replugged as an
// adapter is, the program waiting for it without spinning and waking it by itself.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "tests/support/process_support.h"

namespace talvor::testing {
namespace {

const std::string kBin = TALVOR_BINARY_DIR;

// True when the commands come in this order in `log` from `from` on.
bool inOrder(const std::string& log, std::size_t from,
             std::initializer_list<const char*> commands) {
  std::size_t at = from;
  for (const char* command : commands) {
    const std::size_t found = log.find(command, at);
    if (found == std::string::npos) return false;
    at = found + 1;
  }
  return true;
}

TEST(PtyReconnect, ProgramWaitsQuietlyForTheDeviceAndWakesItWhenItComesBack) {
  const std::string dir = makeTempDirectory("reconnect");
  const std::string link = dir + "/LINK";
  Child sim = startProcess(kBin + "/talvor-sim", {"--link", link}, dir, {}, true);
  ASSERT_EQ(readLine(sim, 10).rfind("/dev/", 0), 0u);
  std::ofstream(dir + "/TALVOR.CFG") << link << "\r\n0,test\r\nR8B\r\nLOCAL\r\n";
  Child program = startProcess(kBin + "/talvor", {}, dir, {"SDL_VIDEODRIVER=offscreen"});
  auto fail = [&](const std::string& what) {
    const std::string log = readText(sim.stderrPath);
    stopProcess(program);
    stopProcess(sim);
    return what + "\n" + log + readText(program.stderrPath);
  };
  ASSERT_TRUE(waitForText(sim.stderrPath, "RA", 20)) << fail("no wake-up");

  ASSERT_TRUE(writeLine(sim, "unplug"));
  ASSERT_TRUE(waitForText(sim.stderrPath, "talvor-sim: unplug", 5)) << fail("no unplug");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // Only a program that spins could use a tenth of a core; it looks once a second. The
  // emulator, unplugged, sleeps too.
  const double before = processCpuSeconds(program.pid);
  const double simBefore = processCpuSeconds(sim.pid);
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const double used = processCpuSeconds(program.pid) - before;
  const double simUsed = processCpuSeconds(sim.pid) - simBefore;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(used / wall, 0.1) << used << " s of CPU in " << wall << " s";
  EXPECT_LT(simUsed / wall, 0.1) << "emulator: " << simUsed << " s of CPU in " << wall << " s";
  EXPECT_EQ(waitFor(program, 0.1), -1) << fail("the program ended");

  const std::size_t replugAt = readText(sim.stderrPath).size();
  ASSERT_TRUE(writeLine(sim, "replug"));
  bool woke = false;
  for (int i = 0; i < 100 && !woke; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    woke = inOrder(readText(sim.stderrPath), replugAt,
                   {"replug", "PO", "PO", "OF", "CTF", "ID", "RA"});
  }
  EXPECT_TRUE(woke) << fail("not woken after replug");
  stopProcess(program);
  stopProcess(sim);
}

// Named directly, the emulator's pseudo-terminal is not opened again once it has gone: its
// number goes to the next pseudo-terminal made, here the test's own, which must get nothing.
TEST(PtyReconnect, ADirectlyNamedPseudoTerminalThatWentIsNotReopenedUnderAnotherOwner) {
  const std::string dir = makeTempDirectory("reconnect-direct");
  Child sim = startProcess(kBin + "/talvor-sim", {}, dir, {}, true);
  const std::string device = readLine(sim, 10);
  ASSERT_EQ(device.rfind("/dev/pts/", 0), 0u) << device;
  std::ofstream(dir + "/TALVOR.CFG") << device << "\r\n0,test\r\nR8B\r\nLOCAL\r\n";
  Child program = startProcess(kBin + "/talvor", {}, dir, {"SDL_VIDEODRIVER=offscreen"});
  ASSERT_TRUE(waitForText(sim.stderrPath, "RA", 20)) << readText(program.stderrPath);
  ASSERT_TRUE(writeLine(sim, "unplug"));
  ASSERT_TRUE(waitForText(sim.stderrPath, "talvor-sim: unplug", 5));
  // Take pseudo-terminals until one gets the emulator's old number.
  // The number is free once the program has let go of the device.
  int taken = -1;
  for (int round = 0; round < 50 && taken < 0; ++round) {
    std::vector<int> masters;
    for (int i = 0; i < 32 && taken < 0; ++i) {
      const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
      ASSERT_GE(master, 0);
      ASSERT_EQ(grantpt(master), 0);
      ASSERT_EQ(unlockpt(master), 0);
      if (std::string(ptsname(master)) == device)
        taken = master;
      else
        masters.push_back(master);
    }
    for (int master : masters) ::close(master);
    if (taken < 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (taken < 0) {
    stopProcess(program);
    stopProcess(sim);
    GTEST_SKIP() << "no pseudo-terminal got the number of " << device;
  }
  // Keep the slave open ourselves, as a terminal's owner does, so that the program's writes
  // would reach the master.
  const int slave = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  std::this_thread::sleep_for(std::chrono::seconds(4));
  char buffer[256];
  const ssize_t n = ::read(taken, buffer, sizeof buffer);
  EXPECT_LE(n, 0) << "the program sent: "
                  << std::string(buffer, static_cast<std::size_t>(n > 0 ? n : 0));
  EXPECT_EQ(waitFor(program, 0.1), -1) << "the program ended\n" << readText(program.stderrPath);
  if (slave >= 0) ::close(slave);
  ::close(taken);
  stopProcess(program);
  stopProcess(sim);
}

}  // namespace
}  // namespace talvor::testing
