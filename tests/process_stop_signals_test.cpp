// build/talvor ends as END does on SIGTERM, SIGHUP and SIGINT: exit status 0, the port
// released for the next program.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/process_support.h"

namespace talvor::testing {
namespace {

// Starts the simulator, points a program at its device through TALVOR.CFG, and signals that
// program once the simulator's log shows it has been heard. The exit status is checked first, then
// a second program is started on the same device. The simulator runs through both, so its one
// growing log is the evidence for each.
const std::string kBin = TALVOR_BINARY_DIR;

struct StopSignal {
  int number;
  const char* name;
};

void PrintTo(const StopSignal& s, std::ostream* os) {
  *os << s.name;
}

class EndsOnSignal : public ::testing::TestWithParam<StopSignal> {};

TEST_P(EndsOnSignal, WithStatusZeroAndThePortFree) {
  const std::string dir = makeTempDirectory("signal");
  Child sim = startProcess(kBin + "/talvor-sim", {}, dir);
  const std::string device = readLine(sim, 10);
  ASSERT_EQ(device.rfind("/dev/", 0), 0u) << device;
  // The unnamed stream is closed at the end of this statement, so the file is complete before the
  // program starts.
  std::ofstream(dir + "/TALVOR.CFG") << device << "\r\n0,test\r\nR8B\r\nLOCAL\r\n";
  Child program = startProcess(kBin + "/talvor", {}, dir, {"SDL_VIDEODRIVER=offscreen"});
  ASSERT_TRUE(waitForText(sim.stderrPath, "RA", 20)) << readText(program.stderrPath);
  kill(program.pid, GetParam().number);
  const int status = waitFor(program, 10);
  EXPECT_EQ(status, 0) << readText(program.stderrPath);
  // The device is free again: a second program opens it and wakes the receiver.
  Child second = startProcess(kBin + "/talvor", {}, dir, {"SDL_VIDEODRIVER=offscreen"});
  bool wokeAgain = false;
  for (int i = 0; i < 200 && !wokeAgain; ++i) {
    const std::string log = readText(sim.stderrPath);
    // The first program's ID stays in the log, so only a second one counts. With none yet, npos +
    // 2 wraps to 1 and the search still finds nothing.
    wokeAgain = log.find("ID", log.find("ID") + 2) != std::string::npos;
    if (!wokeAgain) usleep(100000);
  }
  EXPECT_TRUE(wokeAgain) << readText(sim.stderrPath);
  stopProcess(second);
  EXPECT_EQ(readText(second.stderrPath), "");
  stopProcess(sim);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndsOnSignal,
                         ::testing::Values(StopSignal{SIGTERM, "SIGTERM"},
                                           StopSignal{SIGHUP, "SIGHUP"},
                                           StopSignal{SIGINT, "SIGINT"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace talvor::testing
