// build/talvor against build/talvor-sim --link: the emulator unplugged and replugged as an
// adapter is, the program waiting for it without spinning and waking it by itself.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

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
  // Only a program that spins could use a tenth of a core; it looks once a second.
  const double before = processCpuSeconds(program.pid);
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const double used = processCpuSeconds(program.pid) - before;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(used / wall, 0.1) << used << " s of CPU in " << wall << " s";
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

}  // namespace
}  // namespace talvor::testing
