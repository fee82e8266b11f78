// The mouse in the terminal: build/talvor --terminal in tmux against build/talvor-sim, mouse
// reports written into the pane in the encoding its terminfo names (normal tracking, ESC [ M
// and three bytes), each checked against what the emulator logged.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "tests/support/process_support.h"
#include "tests/support/sim_log.h"
#include "tests/support/tmux_session.h"

namespace talvor::testing {
namespace {

const std::string kBin = TALVOR_BINARY_DIR;

// A mouse report for cell (row, column), counted from 1: ESC [ M, the button plus 32, the
// column and the row plus 32, as hexadecimal bytes for send-keys -H.
std::string mouseReport(int button, int row, int column) {
  char text[64];
  std::snprintf(text, sizeof text, "1b 5b 4d %02x %02x %02x", 32 + button, 32 + column, 32 + row);
  return text;
}
constexpr int kPress = 0;
constexpr int kWheelUp = 64;
constexpr int kWheelDown = 65;

class MouseInTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed (Debian package tmux)";
    dir = makeTempDirectory("mouse-tmux");
    sim = startProcess(kBin + "/talvor-sim", {"R8B"}, dir);
    const std::string device = readLine(sim, 10);
    ASSERT_EQ(device.rfind("/dev/", 0), 0u) << device;
    std::ofstream(dir + "/TALVOR.CFG") << device << "\r\n0,test\r\nR8B\r\nLOCAL\r\n";
    session = std::make_unique<TmuxSession>(
        dir,
        "cd " + dir + "\nexport LANG=C.UTF-8\nexec " + kBin + "/talvor --terminal 2> talvor.err\n",
        80, 30);
    ASSERT_TRUE(session->waitUntil([&] { return session->contains("7.10000 MHz"); }))
        << joined(session->capture()) << readText(dir + "/talvor.err");
  }
  void TearDown() override {
    session.reset();
    if (sim.pid > 0) stopProcess(sim);
  }

  void send(int button, int row, int column) {
    session->tmux("send-keys -t talvor -H " + mouseReport(button, row, column));
  }
  bool logged(const std::string& command, std::size_t after) {
    return session->waitUntil([&] {
      const std::vector<std::string> commands = simCommands(sim.stderrPath);
      for (std::size_t i = after; i < commands.size(); ++i)
        if (commands[i] == command) return true;
      return false;
    });
  }

  std::string dir;
  Child sim;
  std::unique_ptr<TmuxSession> session;
};

TEST_F(MouseInTerminal, TheWheelOverTheFrequencyTunesAndTheTitleFollows) {
  std::size_t before = simCommands(sim.stderrPath).size();
  send(kWheelUp, 12, 25);
  ASSERT_TRUE(logged("U", before)) << readText(sim.stderrPath);
  EXPECT_TRUE(session->waitUntil([&] {
    return session->tmux("display -p -t talvor '#{pane_title}'") == "TALVOR 7.10100 MHz AM\n";
  })) << session->tmux("display -p -t talvor '#{pane_title}'");
  before = simCommands(sim.stderrPath).size();
  send(kWheelDown, 12, 25);
  EXPECT_TRUE(logged("D", before)) << readText(sim.stderrPath);
  // A click on the <PGDN> legend pages the summary.
  send(kPress, 25, 9);
  EXPECT_TRUE(session->waitUntil([&] { return session->contains("BLANK OFF,BF"); }))
      << joined(session->capture());
}

TEST_F(MouseInTerminal, AClickOnTheSpectrumTunesThereAndTheWheelSlews) {
  session->type("SPECTRUM");
  session->key("Enter");
  ASSERT_TRUE(session->waitUntil([&] { return session->contains("FREQUENCY UNITS"); }))
      << joined(session->capture());
  for (const char* answer : {"K", "7000", "7300", "M", "1", "5", "Y"}) {
    session->type(answer);
    session->key("Enter");
  }
  ASSERT_TRUE(session->waitUntil([&] { return session->contains("<E> EXIT"); }, 90))
      << joined(session->capture());
  // The cell of 7150 kHz: column 42 holds pixels 328 to 335, 7149 to 7152 kHz. The key help
  // is up before the pointer mode reads events: a click it has not taken is sent again.
  const std::size_t before = simCommands(sim.stderrPath).size();
  ASSERT_TRUE(session->waitUntil([&] {
    send(kPress, 13, 42);
    return session->waitUntil([&] { return lastTunedKhz(sim.stderrPath, before) > 0; }, 2);
  })) << readText(sim.stderrPath);
  const double clicked = lastTunedKhz(sim.stderrPath, before);
  EXPECT_GE(clicked, 7148);
  EXPECT_LE(clicked, 7152);
  const std::size_t afterClick = simCommands(sim.stderrPath).size();
  send(kWheelUp, 5, 20);
  EXPECT_TRUE(session->waitUntil([&] {
    return lastTunedKhz(sim.stderrPath, afterClick) == clicked + 5;
  })) << readText(sim.stderrPath);
}

}  // namespace
}  // namespace talvor::testing
