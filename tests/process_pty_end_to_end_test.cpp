// build/talvor and build/talvor-sim over a real pseudo-terminal.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>

#include "tests/support/case_names.h"
#include "tests/support/process_support.h"

namespace talvor::testing {
namespace {

const std::string kBin = TALVOR_BINARY_DIR;

void writeConfig(const std::string& dir, const std::string& port) {
  std::ofstream(dir + "/TALVOR.CFG") << port << "\r\n0,test\r\nR8B\r\nLOCAL\r\n";
}

TEST(PtyEndToEnd, ProgramWakesTheEmulatorOverAPseudoTerminal) {
  std::string dir = makeTempDirectory("pty");
  Child sim = startProcess(kBin + "/talvor-sim", {"R8A"}, dir);
  std::string device = readLine(sim, 10);
  ASSERT_EQ(device.rfind("/dev/", 0), 0u) << device;
  writeConfig(dir, device);

  Child program = startProcess(kBin + "/talvor", {}, dir, {"SDL_VIDEODRIVER=offscreen"});
  bool woke = waitForText(sim.stderrPath, "RA", 20);
  std::string log = readText(sim.stderrPath);
  // Both children are stopped before the assertion, because a failed ASSERT returns from the test
  // and would leave them running.
  stopProcess(program);
  stopProcess(sim);
  ASSERT_TRUE(woke) << log << readText(program.stderrPath);
  std::size_t at = 0;
  for (const char* command : {"PO", "PO", "OF", "CTF", "ID", "RA"}) {
    std::size_t found = log.find(command, at);
    ASSERT_NE(found, std::string::npos) << command << " missing after " << at << " in\n" << log;
    // Searching on from one character past the match makes the second PO a separate occurrence;
    // other text may stand between the commands.
    at = found + 1;
  }
}

struct BadStart {
  const char* port;
  const char* videoDriver;
  const char* expected;  // in the one line on standard error
};

void PrintTo(const BadStart& c, std::ostream* os) {
  *os << "port " << c.port << ", video " << c.videoDriver;
}

class ProgramRefusesToStart : public ::testing::TestWithParam<BadStart> {};

TEST_P(ProgramRefusesToStart, WithOneLineAndStatusOne) {
  const BadStart& c = GetParam();
  std::string dir = makeTempDirectory("badstart");
  Child sim;
  std::string port = c.port;
  // The word "emulator" is replaced by the path of a running emulator, so that this case has a
  // working port and fails on the video driver.
  if (port == "emulator") {
    sim = startProcess(kBin + "/talvor-sim", {}, dir);
    port = readLine(sim, 10);
  }
  writeConfig(dir, port);
  Child program =
      startProcess(kBin + "/talvor", {}, dir, {std::string("SDL_VIDEODRIVER=") + c.videoDriver});
  int status = waitFor(program, 20);
  stopProcess(program);
  if (sim.pid > 0) stopProcess(sim);
  std::string err = readText(program.stderrPath);
  EXPECT_EQ(status, 1) << err;
  EXPECT_NE(err.find(c.expected), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(err.find('\x1b'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramRefusesToStart,
    ::testing::Values(BadStart{"/nonexistent/ttyX", "offscreen", "/nonexistent/ttyX"},
                      BadStart{"COM7", "offscreen", "COM7"},
                      BadStart{"COM1.5", "offscreen", "COM1.5"},
                      // Shown escaped, never sent raw to the terminal.
                      BadStart{"COM\x1b[2J\x07", "offscreen", "COM<1b>[2J<07>"},
                      BadStart{"/dev/\x1b[2J", "offscreen", "/dev/<1b>[2J"},
                      BadStart{"emulator", "no-such-driver", "desktop session"}),
    CaseNumber());

}  // namespace
}  // namespace talvor::testing
