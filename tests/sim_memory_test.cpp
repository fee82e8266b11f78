// The emulator's memories and its binary exchanges: block read, block store, Q.
#include <gtest/gtest.h>

#include "sim_line.h"

namespace {

using sim_test::Line;

// Units M, sync on, wide blanker, AGC slow, attenuator, notch, VHF, CW, 2.3 kHz at
// 14.23456 MHz.
const std::string kSettings = {20, 0x56, 0x34, 0x42, 0x01, char(246), 90};
const std::string kPassOver(1, char(127));
const std::string kEmpty(14, char(255));

TEST(SimMemory, BlockStoreThenBlockRead) {
  Line line;
  line.command("BS 3");
  line.run(0.15);
  // Channel 3 with a short name, 4 to 6 passed over, 7 with a full name, then the end.
  line.send(kSettings + "BBC" + kPassOver + kPassOver + kPassOver + kPassOver + kSettings +
            "UDQ}ABC" + "}\r");
  line.run(0.15);

  const double asked = line.command("BR3,8");
  EXPECT_EQ(line.run(0.1), "");  // nothing before 0.1 s
  const std::string records = line.run(0.2);
  ASSERT_EQ(records.size(), 6u * 14);
  EXPECT_EQ(records.substr(0, 14), kSettings + "BBC    ");
  EXPECT_EQ(records.substr(14, 42), kEmpty + kEmpty + kEmpty);
  EXPECT_EQ(records.substr(56, 14), kSettings + "UDQ}ABC");
  EXPECT_EQ(records.substr(70, 14), kEmpty);
  // Back to back from 0.1 s on, with no line end.
  ASSERT_GE(line.timed.size(), 84u);
  EXPECT_NEAR(line.timed.back().t, asked + 0.1 + 84 * sim_test::kByte, 1e-9);

  // The stored settings come back in the report of a recalled channel.
  line.ask("C7");
  EXPECT_EQ(line.report(), "*007 ?65:=  14.23456 MHz UDQ}ABC 00");
  // Commands after the block are commands again.
  EXPECT_EQ(line.ask("ID"), "R8B\r\n");
}

TEST(SimMemory, BlockStoreIgnoresRecordsWithoutMeaning) {
  Line line;
  line.command("BS0");
  // Mode code 7 does not exist; the next channel is still channel 1.
  line.send(std::string{0x10, 0x00, 0x00, 0x71, 0x00, 0x30, 0x3C} + "BAD" + kPassOver +
            std::string{0x10, 0x00, 0x00, 0x71, 0x00, 0x30, 0x2C} + kPassOver + "}\r");
  line.run(0.1);
  line.command("BR 0, 1");
  const std::string records = line.run(0.3);
  ASSERT_EQ(records.size(), 28u);
  EXPECT_EQ(records.substr(0, 14), kEmpty);
  EXPECT_EQ(records.substr(14, 14),
            (std::string{0x10, 0x00, 0x00, 0x71, 0x00, 0x30, 0x2C} + "       "));
}

TEST(SimMemory, BlockReadLeavesOutChannelsOutsideTheMemory) {
  Line r8a(sim::Model::R8A);
  r8a.command("BR438,441");
  EXPECT_EQ(r8a.run(0.3).size(), 2u * 14);
  Line r8b;
  r8b.command("BR998,1003");
  EXPECT_EQ(r8b.run(0.3).size(), 2u * 14);
  r8b.command("BR9,5");
  EXPECT_EQ(r8b.run(0.3), "");
}

TEST(SimMemory, QSetsTheWorkingSettings) {
  Line line;
  line.commands({"PR", "5", "C5"});
  // 5.54455 MHz packs into 'U', 'D', 'U'; flags B of preamplifier and notch is a line feed.
  line.send(std::string("Q") + char(0x10) + "UDU" + char(0x00) + char(0x0A) + char(0x2C) + "\r");
  line.run(0.1);
  // Out of memory operation, AGC off, preamplifier, notch, AM 6.0 kHz.
  EXPECT_EQ(line.report(), " 005 0:2<9   5.54455 MHz         00");
  // Stored and read back, the settings are the bytes Q brought.
  line.commands({"PR", "6"});
  line.command("BR6,6");
  const std::string stored = {0x10, 'U', 'D', 'U', 0x00, 0x0A, 0x2C};
  EXPECT_EQ(line.run(0.3), stored + "       ");
  // A frame without its carriage return is not taken, and what follows still counts.
  line.send(std::string("Q") + char(0x00) + std::string(6, char(0x00)) + "RA\r");
  const std::string after = line.run(0.2);
  EXPECT_EQ(after.substr(0, 35), " 005 0:2<9   5.54455 MHz         00");
}

TEST(SimMemory, StoreRecallAndRename) {
  Line line;
  line.commands({"F9.58", "M5", "PR", "12", "F7.3", "NCBBC", "PR", "999"});
  line.ask("C12");
  EXPECT_EQ(line.report(), "*012 30249   9.58000 MHz         00");
  line.ask("NCRENAMED");
  line.commands({"VA", "C12"});
  EXPECT_EQ(line.report().substr(25, 7), "RENAMED");
  line.ask("C999");
  EXPECT_EQ(line.report().substr(0, 4), "*999");
  // An empty channel is not recalled.
  line.ask("C13");
  EXPECT_EQ(line.report().substr(0, 4), "*999");
  // PR followed by no channel number gives the store up and takes the line as a command.
  line.commands({"PR", "VA"});
  EXPECT_EQ(line.report().substr(0, 4), " 999");
}

}  // namespace
