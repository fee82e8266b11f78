// The S-meter readout and the signal-strength commands.
#include <gtest/gtest.h>

#include "screen/status_display.h"
#include "status_fixture.h"

namespace talvor::testing {
namespace {

TEST_F(StatusTest, ReadingsAroundTheThresholds) {
  struct Case {
    const char* hex;
    const char* first;
    const char* second;
  };
  // S9 stands at 107 (6B) and 10 dB at 130, so the half-way distance is 11.5: 118 still reads S9
  // and 119 moves up to 10 dB.
  const Case cases[] = {
      {"00", "       ", "     S1"}, {"01", "       ", "     S2"},
      {"08", "       ", "     S3"},  // half-way between 1 and 15 takes the upper row
      {"07", "       ", "     S2"}, {"6B", "       ", "     S9"},
      {"76", "       ", "     S9"},  // 130 - 118 = 12 > 11.5
      {"77", "  10 dB", "over S9"},  // 130 - 119 = 11
      {"78", "  10 dB", "over S9"}, {"E5", "  60 dB", "over S9"},
      {"E6", " 60+ dB", "over S9"}, {"FF", " 60+ dB", "over S9"},
  };
  for (const Case& c : cases) {
    const std::string report = statusReport("20131", " 7.10000", "       ", c.hex);
    SUNITS(program, report, "RSS");
    EXPECT_EQ(text(10, 2, 7), c.first) << c.hex;
    EXPECT_EQ(text(11, 2, 7), c.second) << c.hex;
    EXPECT_EQ(program.report.lastRawSignal, HEXDEC(c.hex));
  }
  EXPECT_TRUE(rowBlank(21));
  // Points on all four sides of the frame, read after every case has been drawn, so a reading that
  // runs over the frame shows up here.
  for (auto [x, y] : {std::pair{2, 140}, {68, 176}, {2, 160}, {68, 150}, {30, 140}, {30, 176}})
    EXPECT_EQ(pixel(x, y), kFrameColour) << x << "," << y;
}

TEST_F(StatusTest, CalibrationLabelsAreShownAsTheyStandWithinTheFrame) {
  program.sUnits[8] = {"9+", 100};
  program.sUnits[9] = {"15", 120};
  EXPECT_EQ(sMeterReading(program.sUnits, 100).second, "     S9");  // cut to the frame
  EXPECT_EQ(sMeterReading(program.sUnits, 119).first, "  15 dB");
  // A label longer than the meter's columns is cut to them.
  program.sUnits[7] = {std::string(100, '8'), 90};
  // Two blanks and five characters of the label fill the seven columns, which leaves no room for
  // the dB.
  program.sUnits[10] = {std::string(100, '2'), 147};
  EXPECT_EQ(sMeterReading(program.sUnits, 90).second, "     S8");
  EXPECT_EQ(sMeterReading(program.sUnits, 147).first, "  22222");
  // Raw values that do not rise: the first row at or above the value is taken as written.
  program.sUnits[2].raw = 200;
  // Row 2 now stands at 200 and is the first one at or above 150. The row before it stands at 1,
  // further from 150 than 200 is, so the upper row's S3 is shown.
  EXPECT_EQ(sMeterReading(program.sUnits, 150).second, "     S3");
}

TEST_F(StatusTest, MeterBlankingKeepsOrRemovesTheFrame) {
  // E6 fills both text rows, so the blanks found below are the work of CLRMETER.
  SUNITS(program, "E6", "RSS");
  CLRMETER(program);
  EXPECT_EQ(text(10, 2, 7), std::string(7, ' '));
  EXPECT_EQ(text(11, 2, 7), std::string(7, ' '));
  EXPECT_EQ(pixel(2, 150), kFrameColour);
  EXPECT_EQ(pixel(68, 150), kFrameColour);
  EXPECT_EQ(pixel(30, 176), kFrameColour);
  BLANKSUN(program);
  for (auto [x, y] : {std::pair{2, 150}, {68, 150}, {30, 140}, {30, 176}})
    EXPECT_EQ(pixel(x, y), 0) << x << "," << y;
}

TEST_F(StatusTest, SignalCommandsAskForTheSignalThenTheReport) {
  for (const char* command : {"SIG", "SIGNAL", "RSS"}) {
    program.loop.commandText = command;
    // What was sent piles up from one command to the next, so it is emptied for the exact
    // comparison below.
    fake.sent.clear();
    // The short answer to RSS is waiting at once, while the full report for RA comes 0.2 s later,
    // so the command has to wait for it.
    fake.incoming = "78\r\n";
    fake.reply = statusReport("20131", " 7.10000", "       ", "78") + "\r\n";
    fake.replyAt = fake.now + 0.2;
    // Old text on row 22 makes the blank row below prove that the command clears it.
    program.console.printAt(22, 12, "OLD ANSWER");
    signalStrengthCommand(program);
    EXPECT_EQ(fake.sent, "RSS\rRA\r") << command;
    EXPECT_EQ(text(10, 2, 7), "  10 dB") << command;
    EXPECT_TRUE(rowBlank(21)) << command;
    EXPECT_TRUE(rowBlank(22)) << command;
  }
}

TEST_F(StatusTest, RawSignalShownForTenSecondsOrAKey) {
  program.loop.commandText = "RSSS";
  fake.incoming = statusReport("20131", " 7.10000", "       ", "78") + "\r\n";
  const double start = fake.now;
  signalStrengthCommand(program);
  EXPECT_EQ(fake.sent, "RSS\r");
  // The row is blank again by the time the command returns, so the text is checked in the copy the
  // fake machine kept. 78 in hexadecimal is 7 * 16 + 8 = 120.
  EXPECT_EQ(fake.lastRow21.substr(11, 26), "RAW SIGNAL STRENGTH:  120 ");
  EXPECT_NEAR(fake.now - start, 10.15, 0.01);
  EXPECT_TRUE(rowBlank(21));

  fake.incoming = statusReport("20131", " 7.10000", "       ", "0A") + "\r\n";
  // A key after 3 s ends the display early. It must still be waiting afterwards, since the key
  // that cuts the wait short is also the user's next input.
  fake.scheduledKeys.push_back({fake.now + 3, "Q"});
  const double second = fake.now;
  signalStrengthCommand(program);
  EXPECT_LT(fake.now - second, 3.5);
  EXPECT_EQ(fake.pollKey(), "Q");
  // The meter follows this command too: 0A is 10, nearer to S3 at 15 than to S2 at 1.
  EXPECT_EQ(text(11, 2, 7), "     S3");
}

}  // namespace
}  // namespace talvor::testing
