/*
 * Runs the scan display routines on a fake machine and reads the text back from its frame.
 * FRQFROUT turns a frequency text into a tuning command and shows the frequency and name; SCRNR8
 * shows a whole record. The frame lasts through a test, so later calls draw over earlier text, and
 * several checks depend on that order.
 */
#include <gtest/gtest.h>

#include <string>

#include "channels/scan_display.h"
#include "state/program.h"
#include "support/fake_machine.h"

namespace talvor {
namespace {

class ScanDisplay : public ::testing::Test {
 protected:
  std::string text(int row, int column, int length) {
    return fake.frame.textRow(row).substr(static_cast<std::size_t>(column - 1),
                                          static_cast<std::size_t>(length));
  }

  // The order of these members matters: machine is made from fake, and program from machine.
  testing::FakeMachine fake;
  Machine machine = fake.machine();
  Program program{machine};
};

TEST_F(ScanDisplay, TuningCommandIsCutToTenHertz) {
  std::string frequency = "14.2345678";
  std::string command;
  FRQFROUT(program, frequency, "M", "BBC", command);
  // Digits past 10 Hz are dropped, where rounding would give 14.23457. Both texts keep their ten
  // places, the command filled with blanks and the frequency with zeros.
  EXPECT_EQ(command, "F14.23456  ");
  EXPECT_EQ(frequency, "14.2345600");
  EXPECT_EQ(text(12, 20, 13), " 14.23456 MHz");
  EXPECT_EQ(text(13, 21, 4), "BBC ");
  EXPECT_EQ(text(11, 14, 4), "SCAN");

  frequency = "7100    ";
  // The command text is read before it is overwritten: DONTSCAN on entry keeps SCAN from being
  // drawn. The mark left by the first call is blanked so that the check can tell.
  command = "DONTSCAN";
  program.console.printAt(11, 14, "    ");
  FRQFROUT(program, frequency, "K", "", command);
  EXPECT_EQ(command, "F7100.   ");
  EXPECT_EQ(text(12, 20, 13), "  7100.00 kHz");
  EXPECT_EQ(text(11, 14, 4), "    ");

  frequency = " .5";
  FRQFROUT(program, frequency, "M", "", command);
  EXPECT_EQ(command, "F .5");
  EXPECT_EQ(text(12, 20, 13), "  0.50000 MHz");
}

TEST_F(ScanDisplay, RecordShownInEitherUnit) {
  ChannelRecord record;
  record.syncState = "ON ";
  record.bandwidth = "2.3";
  record.mode = "USB ";
  record.noiseBlanker = "N  ";
  record.agc = "F  ";
  record.gain = "OFF";
  record.antenna = "2  ";
  record.notchState = "OFF";
  // Planted to show that a gain of OFF blanks this place.
  program.console.printAt(17, 24, "ATTN");
  SCRNR8(program, 0, record, " .5", "K", "BBC");
  EXPECT_EQ(text(12, 20, 13), "   500.00 kHz");
  EXPECT_EQ(text(11, 66, 4), "SYNC");
  EXPECT_EQ(text(17, 24, 4), "    ");
  EXPECT_EQ(text(17, 42, 6), "NB N  ");
  EXPECT_EQ(text(18, 23, 5), "ANT 2");
  EXPECT_EQ(text(13, 21, 10), "BBC       ");

  // The frequency text is in MHz whatever unit is shown, so 14.23456 appears as 14234.56 kHz.
  SCRNR8(program, 1, record, " 14.23456", "K", "");
  EXPECT_EQ(text(12, 20, 13), " 14234.56 kHz");
  EXPECT_EQ(text(11, 14, 4), "SCAN");
  SCRNR8(program, 0, record, "  .5", "M", "");
  EXPECT_EQ(text(12, 20, 13), "  0.50000 MHz");
  SCRNR8(program, 0, record, "  7.1", "M", "");
  EXPECT_EQ(text(12, 20, 13), "  7.10000 MHz");
}

// The list scan's records come back from its work file without their trailing blanks: each
// field still covers the whole of a wider one shown before it.
TEST_F(ScanDisplay, ANarrowerRecordCoversTheWiderOneBeforeIt) {
  ChannelRecord shown;
  shown.syncState = shown.noiseBlanker = shown.agc = shown.notchState = "OFF";
  shown.bandwidth = "6.0";
  shown.mode = "RTTY";
  shown.gain = "ATTN";
  shown.antenna = "VHF";
  SCRNR8(program, 0, shown, "  9.87627", "M", "WIDE");
  // Without blanks after it, CW over RTTY would read CWTY, and PRE over ATTN would read PREN.
  shown.mode = "CW";
  shown.noiseBlanker = "N";
  shown.agc = "S";
  shown.gain = "PRE";
  shown.antenna = "1";
  SCRNR8(program, 0, shown, "  7.1", "M", "NARROW");
  struct Field {
    int row;
    int column;
    std::string shows;
  };
  for (const Field& f : {Field{12, 66, "CW  "}, Field{17, 24, "PRE "}, Field{17, 32, "AGC S  "},
                         Field{17, 42, "NB N  "}, Field{18, 23, "ANT 1  "}})
    EXPECT_EQ(text(f.row, f.column, static_cast<int>(f.shows.size())), f.shows);
}

}  // namespace
}  // namespace talvor
