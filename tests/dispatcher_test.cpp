#include "core/dispatcher.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fake_machine.h"

namespace talvor {
namespace {

// A machine started without a terminal: the command shell cannot run.
class NoTerminal : public testing::FakeMachine {
 public:
  bool runInteractive() override {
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

}  // namespace
}  // namespace talvor
