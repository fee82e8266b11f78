// A device that never stops sending: every reader takes a bounded part and returns, so that
// the waits (and with them the keys and the window) are always reached.
#include <gtest/gtest.h>

#include "channels/read_memories.h"
#include "state/program.h"
#include "support/fake_machine.h"

namespace talvor::testing {
namespace {

// Sends 'x' until `left` runs out: long enough for any reader that does not stop by itself
// to be caught taking far too much.
class FloodingMachine : public FakeMachine {
 public:
  bool dataWaiting() override { return left > 0; }
  int readByte() override {
    if (left == 0) return -1;
    --left;
    ++taken;
    return 'x';
  }
  long left = 20'000'000;
  long taken = 0;
};

constexpr long kMostPerRead = 1 << 16;

class UnderAFlood : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    program.link.OCOMM("flood", error);
    program.console.setGraphicsScreen();
  }
  FloodingMachine fake;
  Machine machine = fake.machine();
  Program program{machine};
};

TEST_F(UnderAFlood, EveryLinkReaderTakesABoundedPart) {
  std::string window;
  double last = 0;
  program.link.GETDATA(window, last);
  EXPECT_EQ(window, std::string(35, 'x'));
  EXPECT_LE(fake.taken, kMostPerRead);
  fake.taken = 0;
  EXPECT_LE(program.link.readWholeBuffer().size(), static_cast<std::size_t>(kMostPerRead));
  EXPECT_LE(fake.taken, kMostPerRead);
  fake.taken = 0;
  program.link.flushInput();
  EXPECT_LE(fake.taken, kMostPerRead);
}

TEST_F(UnderAFlood, BackupEndsAtTheFirstBlockThatHoldsNoRecords) {
  program.options.model = "R8A";
  program.loop.backupFlag = "YES";
  readMemories(program, "000", "439", "FLOOD.SAV");
  // A block takes at most a full reply and as much again, and bytes that are no records
  // end the read there.
  EXPECT_LE(fake.taken, 2L * 11 * 14 + 1);
  EXPECT_NE(
      fake.frame.textRow(22).find("BAD ANSWER FROM RADIO AT CHANNEL 0- FLOOD.SAV NOT WRITTEN"),
      std::string::npos);
  EXPECT_LT(fake.now, 10);
}

}  // namespace
}  // namespace talvor::testing
