// The mouse in the window: build/talvor on a software X server (Xvfb) against
// build/talvor-sim, xdotool clicking and rolling the wheel, each checked against what the
// emulator logged, and the window's title read back; and the run's end when the X server
// goes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/process_support.h"
#include "tests/support/sim_log.h"
#include "tests/support/tmux_session.h"

namespace talvor::testing {
namespace {

const std::string kBin = TALVOR_BINARY_DIR;
constexpr double kPatience = 30;

bool waitUntil(const std::function<bool()>& done, double seconds = kPatience) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

class MouseInWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::access("/usr/bin/Xvfb", X_OK) != 0 || ::access("/usr/bin/xdotool", X_OK) != 0)
      GTEST_SKIP() << "Xvfb or xdotool is not installed (Debian packages xvfb, xdotool)";
    dir = makeTempDirectory("mouse-window");
    display = ":" + std::to_string(600 + ::getpid() % 300);
    xvfb = startProcess("/usr/bin/Xvfb",
                        {display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, dir);
    const std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
    ASSERT_TRUE(waitUntil([&] { return ::access(socket.c_str(), F_OK) == 0; }))
        << readText(xvfb.stderrPath);
    sim = startProcess(kBin + "/talvor-sim", {"R8B"}, dir);
    const std::string device = readLine(sim, 10);
    ASSERT_EQ(device.rfind("/dev/", 0), 0u) << device;
    std::ofstream(dir + "/TALVOR.CFG") << device << "\r\n0,test\r\nR8B\r\nLOCAL\r\n";
    std::vector<std::string> environment = extraEnvironment();
    environment.push_back("DISPLAY=" + display);
    program = startProcess(kBin + "/talvor", {}, dir, environment);
    ASSERT_TRUE(waitUntil([&] { return title().rfind("TALVOR 7.10000 MHz AM", 0) == 0; }))
        << title() << readText(program.stderrPath);
    window = commandOutput(xdotool("search --name '^TALVOR'"));
    window = window.substr(0, window.find('\n'));
    ASSERT_FALSE(window.empty());
  }
  void TearDown() override {
    if (program.pid > 0) stopProcess(program);
    if (sim.pid > 0) stopProcess(sim);
    if (xvfb.pid > 0) stopProcess(xvfb);
  }

  // What the program runs with besides the display.
  virtual std::vector<std::string> extraEnvironment() const { return {}; }

  std::string xdotool(const std::string& args) const {
    return "DISPLAY=" + display + " xdotool " + args + " 2>&1";
  }
  std::string title() const {
    return commandOutput(xdotool("search --name '^TALVOR' getwindowname"));
  }
  // Moves the pointer to pixel (x, y) of the window (640 x 480 at scale 1 here) and presses
  // `button`: 1 clicks, 4 and 5 roll the wheel up and down.
  void press(int x, int y, int button) {
    commandOutput(xdotool("mousemove --window " + window + " " + std::to_string(x) + " " +
                          std::to_string(y) + " click " + std::to_string(button)));
  }
  bool logged(const std::string& command, std::size_t after) {
    return waitUntil([&] {
      const std::vector<std::string> commands = simCommands(sim.stderrPath);
      for (std::size_t i = after; i < commands.size(); ++i)
        if (commands[i] == command) return true;
      return false;
    });
  }

  std::string dir, display, window;
  Child xvfb, sim, program;
};

TEST_F(MouseInWindow, ClickOnTheSpectrumTunesThereAndTheWheelSlews) {
  commandOutput(xdotool("type --window " + window + " --delay 20 'SPECTRUM'") + "; " +
                xdotool("key --window " + window + " Return"));
  ASSERT_TRUE(logged("OO", 0)) << readText(sim.stderrPath);
  for (const char* answer : {"K", "7000", "7300", "M", "1", "5", "Y"}) {
    commandOutput(xdotool("type --window " + window + " --delay 20 '" + answer + "'") + "; " +
                  xdotool("key --window " + window + " Return"));
  }
  // Clicks during the sweep do nothing: the first the pointer mode takes tunes.
  std::size_t before = simCommands(sim.stderrPath).size();
  ASSERT_TRUE(waitUntil(
      [&] {
        press(335, 200, 1);
        return waitUntil([&] { return lastTunedKhz(sim.stderrPath, before) == 7150; }, 2);
      },
      120))
      << readText(sim.stderrPath);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  before = simCommands(sim.stderrPath).size();
  press(335, 200, 4);
  EXPECT_TRUE(logged("F 7155.", before)) << readText(sim.stderrPath);
  before = simCommands(sim.stderrPath).size();
  press(335, 200, 5);
  EXPECT_TRUE(logged("F 7150.", before)) << readText(sim.stderrPath);
  EXPECT_TRUE(waitUntil([&] { return title() == "TALVOR 7150.00 kHz AM\n"; })) << title();
}

TEST_F(MouseInWindow, TheWheelOverTheFrequencyTunesAtThePrompt) {
  const std::size_t before = simCommands(sim.stderrPath).size();
  press(200, 184, 4);
  ASSERT_TRUE(logged("U", before)) << readText(sim.stderrPath);
  EXPECT_TRUE(waitUntil([&] { return title() == "TALVOR 7.10100 MHz AM\n"; })) << title();
}

// The X server gone (the session left, the server ended) ends the run as closing the window
// does: the command entered is kept in the history, and the exit status is 0.
// SDL cannot be shut down once its X server has gone (it would wait for ever for the window's
// unmapping), so what SDL holds is still held at the end: none of it the program's to free.
class WindowSystemGone : public MouseInWindow {
 protected:
  std::vector<std::string> extraEnvironment() const override {
    return {"ASAN_OPTIONS=detect_leaks=0"};
  }
};

TEST_F(WindowSystemGone, EndsTheRunAsClosingTheWindowDoes) {
  commandOutput(xdotool("type --window " + window + " --delay 20 'AF'") + "; " +
                xdotool("key --window " + window + " Return"));
  ASSERT_TRUE(logged("AF", 0)) << readText(sim.stderrPath);
  stopProcess(xvfb);
  EXPECT_EQ(waitFor(program, kPatience), 0) << readText(program.stderrPath);
  EXPECT_EQ(readText(dir + "/TALVOR.HIS"), "AF\r\n");
}

}  // namespace
}  // namespace talvor::testing
