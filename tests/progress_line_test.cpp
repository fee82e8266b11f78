// The progress of long work on row 22: at most once a second from the first second on, its
// text waiting while a link notice stands there, blanked at the end; the time left at the pace
// so far.
#include "screen/progress_line.h"

#include <gtest/gtest.h>

#include "display/link_notices.h"
#include "state/program.h"
#include "tests/support/fake_machine.h"

namespace talvor {
namespace {

std::string row22(Program& program) {
  return program.machine.frame.textRow(22).substr(11);
}

TEST(ProgressLine, ShownOnceASecondAfterANoticeAndBlankedAtTheEnd) {
  testing::FakeMachine fake;
  Machine machine = fake.machine();
  Program program(machine);
  {
    TimedProgress progress(program);
    int asked = 0;
    auto step = [&](double at, int n) {
      fake.now = at;
      progress.update([&] {
        ++asked;
        return "LOADING " + std::to_string(n) + " OF 9 LINES";
      });
      return row22(program);
    };
    EXPECT_EQ(step(0.5, 1).find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(step(1.0, 2).rfind("LOADING 2 OF 9 LINES  ", 0), 0u);
    EXPECT_EQ(step(1.5, 3).rfind("LOADING 2 OF 9 LINES", 0), 0u);
    EXPECT_EQ(asked, 1);  // the text is made only when it is shown
    // A notice of the link keeps the row while it stands (2 s); the count comes after.
    program.display.heldShownRow = 22;
    program.display.heldShownAt = 1.9;
    program.console.printAt(22, 12, kHeldByCtsMessage);
    EXPECT_EQ(step(2.5, 4).rfind(kHeldByCtsMessage, 0), 0u);
    EXPECT_EQ(step(4.0, 5).rfind("LOADING 5 OF 9 LINES      ", 0), 0u);
  }
  EXPECT_EQ(row22(program).find_first_not_of(' '), std::string::npos);
}

TEST(ProgressLine, ChannelsWithTheTimeLeft) {
  EXPECT_EQ(channelProgressText(120, 1000, 7.8), "CHANNEL 120 OF 1000  0:57 LEFT");
  EXPECT_EQ(channelProgressText(10, 1000, 0.66), "CHANNEL 10 OF 1000  1:05 LEFT");
  EXPECT_EQ(channelProgressText(1000, 1000, 65), "CHANNEL 1000 OF 1000  0:00 LEFT");
  EXPECT_EQ(channelProgressText(0, 1000, 0), "CHANNEL 0 OF 1000  0:00 LEFT");
}

}  // namespace
}  // namespace talvor
