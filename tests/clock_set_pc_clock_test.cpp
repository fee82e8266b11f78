// SET TIME "B" on a machine whose system refuses to have its clock set: the operator is told,
// the PC clock keeps its time, and the receiver is set all the same.
#include <gtest/gtest.h>

#include <algorithm>

#include "clock/clock_commands.h"
#include "clock/set_time.h"
#include "radio/s_meter.h"
#include "radio/s_unit_table.h"
#include "radio/status_decode_table.h"
#include "radio/status_report.h"
#include "tools/virtual_machine.h"

namespace talvor {
namespace {

constexpr double kNoon = 12 * 3600.0;

class RefusingClockMachine : public runner::VirtualMachine {
 public:
  using VirtualMachine::VirtualMachine;
  bool setTimeOfDay(double) override { return false; }
};

struct Rig {
  sim::Receiver radio{sim::Model::R8B, kNoon};
  RefusingClockMachine vm{radio, kNoon};
  Machine machine = vm.machine();
  Program program{machine};

  explicit Rig(const std::string& keys) {
    vm.grant(1000);
    vm.setOnBlocked([] { throw StopRequest{}; });
    loadStatusDecodeTable(program.decodeTable);
    loadSUnitTable(program.machine.files, program.sUnits);
    program.options.utcOffsetHours = -5;
    program.options.clockBasis = "LOCAL";
    std::string error;
    program.link.OCOMM("virtual", error);
    program.console.setGraphicsScreen();
    for (char c : keys) vm.queueKey(std::string(1, c));
  }
};

TEST(SetPcClockTest, RefusalIsShownAndThePcClockKeepsItsTime) {
  Rig rig("B\rL\r23:30:00\r");
  std::string local, utc, choice;
  std::string basis = "LOCAL";
  SETTIME(rig.program, -5, local, utc, choice, basis);
  EXPECT_EQ(choice, "B");
  EXPECT_EQ(local, "233001");
  EXPECT_EQ(utc, "043002");
  EXPECT_EQ(basis, "L");
  EXPECT_EQ(rig.vm.frame().textRow(23).substr(18, 31), "PC CLOCK NOT SET- NO PERMISSION");
  // The menu, the last question and the answer all stand at column 19.
  for (int row : {9, 15, 16, 17, 18, 19, 21, 22})
    EXPECT_EQ(rig.vm.frame().textRow(row).find_first_not_of(' '), 18u) << row;
  EXPECT_EQ(rig.vm.frame().textRow(22).substr(18, 19), "(HH:MM:SS)>23:30:00");
  // Nothing was typed for the time the message stood, so it stood 2 s.
  EXPECT_GE(rig.vm.elapsed(), 2.0);
  EXPECT_LT(rig.vm.timeOfDay() - kNoon, 10.0);
}

TEST(SetPcClockTest, RefusedPcClockStillSetsTheReceiver) {
  Rig rig("B\rU\r04:30:00\r");
  SETTIME(rig.program);
  std::vector<std::string> sent = rig.vm.takeSentLines();
  auto tl = std::find(sent.begin(), sent.end(), "> TL233001");
  auto tu = std::find(sent.begin(), sent.end(), "> TU043002");
  ASSERT_NE(tl, sent.end());
  ASSERT_NE(tu, sent.end());
  EXPECT_LT(tl, tu);
}

}  // namespace
}  // namespace talvor
