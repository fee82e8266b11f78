#include "core/dispatcher.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fake_machine.h"

namespace talvor {
namespace {

// A machine started without a terminal: the command shell cannot run.
class NoTerminal : public testing::FakeMachine {
 public:
  bool startInteractive(const std::string&) override {
    ++shellRuns;
    return false;
  }
  void wait(double seconds) override {
    if (frame.mode() == ScreenMode::Text) textSeen = frame.textRow(1) + "|" + frame.textRow(2);
    FakeMachine::wait(seconds);
  }
  int shellRuns = 0;
  std::string textSeen;
};

TEST(Dispatcher, ShellWithoutTerminalSaysSoAndReturnsToTheStatusScreen) {
  NoTerminal fake;
  Machine machine = fake.machine();
  Program program(machine);
  std::string error;
  program.link.OCOMM("/dev/null", error);
  program.console.setGraphicsScreen();
  // The status report the refresh after the shell finds waiting.
  fake.incoming = " 000 00000   7.10000 MHz         00\r\n";
  // Should the report not be taken, Esc ends the wait for it rather than the test hanging.
  fake.scheduledKeys.push_back({10.0, "\x1b"});
  program.loop.helpRedraw = false;
  program.loop.commandText = "SHELL";

  EXPECT_EQ(dispatchCommand(program), AfterCommand::NextPass);
  EXPECT_EQ(fake.shellRuns, 1);
  EXPECT_NE(fake.textSeen.find("TYPE <EXIT> AT THE PROMPT TO RETURN TO TALVOR"), std::string::npos)
      << fake.textSeen;
  EXPECT_NE(fake.textSeen.find("NO TERMINAL FOR THE COMMAND SHELL"), std::string::npos)
      << fake.textSeen;
  EXPECT_GE(fake.now, 2.0);
  EXPECT_LT(fake.now, 10.0);
  EXPECT_EQ(fake.frame.mode(), ScreenMode::Graphics);
  EXPECT_TRUE(program.loop.helpRedraw);
  EXPECT_TRUE(program.link.isOpen());
}

// A shell that runs for `runsFor` seconds of the fake clock; the program keeps waiting through
// the one wait meanwhile (so the window is drawn and answers), and a close of the window
// during the shell waits for the shell to end before the program stops.
class ShellInTerminal : public testing::FakeMachine {
 public:
  bool startInteractive(const std::string& text) override {
    banner = text;
    endsAt = now + runsFor;
    return true;
  }
  bool finished() override { return now >= endsAt; }
  void waitUntilFinished() override {
    waitedForShell = !finished();
    now = std::max(now, endsAt);
  }
  void wait(double seconds) override {
    if (frame.mode() == ScreenMode::Text) {
      textSeen = frame.textRow(1) + "|" + frame.textRow(2) + "|" + frame.textRow(3);
      ++waitsDuringShell;
    }
    if (closeAt >= 0 && now >= closeAt) throw StopRequest{true};
    FakeMachine::wait(seconds);
  }
  double runsFor = 30;
  double endsAt = 0;
  double closeAt = -1;
  bool waitedForShell = false;
  int waitsDuringShell = 0;
  std::string banner;
  std::string textSeen;
};

void prepareShell(testing::FakeMachine& fake, Program& program) {
  std::string error;
  program.link.OCOMM("/dev/null", error);
  program.console.setGraphicsScreen();
  fake.incoming = " 000 00000   7.10000 MHz         00\r\n";
  fake.scheduledKeys.push_back({100.0, "\x1b"});
  program.loop.helpRedraw = false;
  program.loop.commandText = "SHELL";
}

TEST(Dispatcher, ShellRunsBesideTheWindowAndTheStatusScreenComesBack) {
  ShellInTerminal fake;
  Machine machine = fake.machine();
  Program program(machine);
  prepareShell(fake, program);
  // Keys typed into the window meanwhile are for no one.
  fake.scheduledKeys.push_front({5.0, "X"});

  EXPECT_EQ(dispatchCommand(program), AfterCommand::NextPass);
  EXPECT_EQ(fake.banner, "TYPE <EXIT> AT THE PROMPT TO RETURN TO TALVOR ");
  EXPECT_EQ(fake.textSeen.rfind("TYPE <EXIT> AT THE PROMPT TO RETURN TO TALVOR ", 0), 0u);
  EXPECT_NE(fake.textSeen.find("THE COMMAND SHELL RUNS IN THE TERMINAL THAT STARTED TALVOR"),
            std::string::npos)
      << fake.textSeen;
  // Waited in slices of the one wait, not blocked in one call, until the shell ended.
  EXPECT_GE(fake.waitsDuringShell, 30);
  EXPECT_GE(fake.now, 30.0);
  EXPECT_LT(fake.now, 32.0);
  EXPECT_TRUE(fake.keys.empty());
  EXPECT_EQ(fake.frame.mode(), ScreenMode::Graphics);
  EXPECT_TRUE(program.loop.helpRedraw);
  EXPECT_TRUE(program.link.isOpen());
}

TEST(Dispatcher, ClosingTheWindowDuringTheShellWaitsForItThenStops) {
  ShellInTerminal fake;
  fake.closeAt = 10;
  Machine machine = fake.machine();
  Program program(machine);
  prepareShell(fake, program);

  EXPECT_THROW(dispatchCommand(program), StopRequest);
  EXPECT_TRUE(fake.waitedForShell);
  EXPECT_GE(fake.now, 30.0);
  EXPECT_NE(fake.textSeen.find("TALVOR ENDS WHEN THE COMMAND SHELL ENDS"), std::string::npos)
      << fake.textSeen;
}

}  // namespace
}  // namespace talvor
