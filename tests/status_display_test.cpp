// The main status screen: where the decoded report is drawn, the clocks, the periodic step
// and the refresh rate commands.
#include "screen/status_display.h"

#include <gtest/gtest.h>

#include "display/clock_display.h"
#include "screen/periodic.h"
#include "status_fixture.h"

namespace talvor::testing {
namespace {

// The report's digits run past 9 into the characters that follow it: ':' less '0' is 10 and '=' is
// 13. The fixture writes MHz here because 13 is odd.
TEST_F(StatusTest, EveryFieldStandsWhereTheScreenMapPutsIt) {
  // A noise N, AGC fast; B preamplifier, notch; C antenna 1, D 1.8 kHz: CW; E VFO A, sync, MHz.
  decode(statusReport("6:19=", " 9.41000", "BBC WS ", "00", '*', "123"));
  EXPECT_EQ(text(8, 23, 38), kTitle);
  EXPECT_EQ(text(10, 60, 2), "BW");
  EXPECT_EQ(text(10, 66, 4), "MODE");
  EXPECT_EQ(text(11, 14, 4), "    ");
  EXPECT_EQ(text(11, 66, 4), "SYNC");
  EXPECT_EQ(text(12, 21, 13), " 9.41000 MHz ");
  EXPECT_EQ(text(12, 59, 3), "1.8");
  EXPECT_EQ(text(12, 66, 5), "CW   ");
  EXPECT_EQ(text(13, 21, 8), "BBC WS  ");
  EXPECT_EQ(text(14, 21, 7), "MEM 123");
  EXPECT_EQ(text(17, 13, 5), "VFO A");
  EXPECT_EQ(text(17, 24, 4), "PRE ");
  EXPECT_EQ(text(17, 32, 7), "AGC F  ");
  EXPECT_EQ(text(17, 42, 6), "NB N  ");
  EXPECT_EQ(text(18, 23, 7), "ANT 1  ");
  EXPECT_EQ(text(18, 33, 5), "NOTCH");

  // The frame, its corners and the five dividers of the bottom strip.
  for (auto [x, y] : {std::pair{80, 140}, {570, 140}, {80, 290}, {570, 290}, {300, 140}, {80, 200}})
    EXPECT_EQ(pixel(x, y), kFrameColour) << x << "," << y;
  for (int x : {160, 240, 310, 390, 480}) {
    EXPECT_EQ(pixel(x, 260), kFrameColour) << x;
    EXPECT_EQ(pixel(x, 275), kFrameColour) << x;
    EXPECT_EQ(pixel(x, 259), 0) << x;
  }
}

TEST_F(StatusTest, ModeIsCutOrFilledToFourCharacters) {
  decode(statusReport("20101"));  // C "1", D "0": RTTY
  EXPECT_EQ(text(12, 66, 4), "RTTY");
  // Drawn over the RTTY of the report before, so the shorter FM passes only if the blanks behind
  // it wipe the old letters.
  decode(statusReport("20201"));  // FM
  EXPECT_EQ(text(12, 66, 5), "FM   ");
}

TEST_F(StatusTest, UnitsLetterFollowsTheReport) {
  decode(statusReport("20138", " 7100.00"));
  EXPECT_EQ(text(12, 21, 12), " 7100.00 kHz");
  decode(statusReport("20139", " 7.10000"));
  EXPECT_EQ(text(12, 21, 12), " 7.10000 MHz");
}

TEST_F(StatusTest, ScanningReceiverBlanksFrequencyNameAndChannel) {
  // The first report fills the rows, or the blanks expected after the second would prove nothing.
  decode(statusReport("20131", " 9.41000", "BBC WS ", "00", '*', "123"));
  decode(statusReport("20132", " 0600.00", "RADIO 1", "00", '*', "456"));
  EXPECT_EQ(text(11, 14, 4), "SCAN");
  EXPECT_EQ(text(12, 21, 12), std::string(12, ' '));
  EXPECT_EQ(text(13, 21, 7), std::string(7, ' '));
  EXPECT_EQ(text(14, 21, 7), std::string(7, ' '));
}

TEST_F(StatusTest, ScanDisplayKeepsItsRowsElevenAndThirteen) {
  // Stands for what a scan display has drawn; the name in the report would overwrite row 13 if the
  // flag did not hold it back.
  program.console.printAt(11, 14, "SCN#");
  program.console.printAt(13, 21, "SCAN OWNS THIS");
  program.display.scanDisplay = 1;
  decode(statusReport("20131", " 9.41000", "BBC WS "));
  EXPECT_EQ(text(11, 14, 4), "SCN#");
  EXPECT_EQ(text(13, 21, 14), "SCAN OWNS THIS");
  EXPECT_EQ(text(12, 21, 12), " 9.41000 MHz");
}

TEST(ClockShift, UtcAndLocalAcrossMidnight) {
  struct Case {
    float shift;
    const char* hhmm;
    int utc;    // UTCER: the shift taken off
    int local;  // LOCALER: the shift added
  };
  // The results are hhmm as integers, so 430 is 04:30. Shift -5 at 2330 gives UTC 23:30 + 5 h =
  // 28:30, less a day 430, and local 1830. Shift -50 at 0100 gives local -49 h, and three days
  // added make 2300.
  const Case cases[] = {
      {-5, "2330", 430, 1830},
      {5.5f, "2245", 1715, 415},
      {-5.5f, "0010", 540, 1840},
      {-3.5f, "2200", 130, 1830},
      {-3.5f, "0115", 445, 2145},
      {5.75f, "2020", 1435, 205},
      {5.75f, "0010", 1825, 555},
      {0, "0000", 0, 0},
      {0, "2359", 2359, 2359},
      {12, "1200", 0, 0},
      {-12, "0000", 1200, 1200},
      {14, "2300", 900, 1300},
      // No real offset is this large; whole days go round rather than out of range.
      {30, "2300", 1700, 500},
      {-50, "0100", 300, 2300},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UTCER(c.shift, c.hhmm), c.utc) << c.shift << " " << c.hhmm;
    EXPECT_EQ(LOCALER(c.shift, c.hhmm), c.local) << c.shift << " " << c.hhmm;
  }
}

TEST_F(StatusTest, ClockPairFollowsTheClockBasis) {
  struct Case {
    double timeOfDay;
    float offset;
    const char* basis;
    const char* utc;
    const char* local;
  };
  // LOCAL and L say that the machine's clock shows local time, UTC and GMT that it shows UTC; the
  // other one is computed. 23:30:59 still gives 2330, so seconds are dropped, not rounded.
  const Case cases[] = {
      {23 * 3600 + 30 * 60 + 59, -5, "LOCAL", "0430 UTC", "2330 LOCAL"},
      {23 * 3600 + 30 * 60, -5, "L", "0430 UTC", "2330 LOCAL"},
      {22 * 3600 + 45 * 60, 5.5f, "UTC", "2245 UTC", "0415 LOCAL"},
      {22 * 3600 + 45 * 60, 5.5f, "GMT", "2245 UTC", "0415 LOCAL"},
      {9 * 3600 + 5 * 60, 0, "LOCAL", "0905 UTC", "0905 LOCAL"},
      {9 * 3600 + 5 * 60, 0, "UTC", "0905 UTC", "0905 LOCAL"},
  };
  for (const Case& c : cases) {
    // The fake adds the elapsed time to this base, so it is taken off here to make the time of day
    // come out as the case's value.
    fake.timeOfDayAtZero = c.timeOfDay - fake.now;
    CLOCK(program, c.offset, c.basis, 15, 1);
    EXPECT_EQ(text(15, 1, 8), c.utc) << c.basis << " " << c.offset;
    EXPECT_EQ(text(16, 1, 10), c.local) << c.basis << " " << c.offset;
  }
}

TEST_F(StatusTest, PeriodicStepDrawsClockAndRefreshesOnTheirPeriods) {
  program.options.utcOffsetHours = -5;
  program.display.lastClockDraw = 0;
  program.display.refreshPeriod = 15;
  double lastRefresh = 0;
  fake.now = 4.9;
  periodicStep(program, lastRefresh);
  EXPECT_TRUE(rowBlank(15));
  EXPECT_EQ(fake.sent, "");

  // Exactly on the period counts as due. The fake's day starts at noon, taken as local, so at
  // offset -5 UTC is 1700; the refresh, with its period of 15, still sends nothing.
  fake.now = 5;
  periodicStep(program, lastRefresh);
  EXPECT_EQ(text(15, 1, 8), "1700 UTC");
  EXPECT_EQ(text(16, 1, 10), "1200 LOCAL");
  EXPECT_DOUBLE_EQ(program.display.lastClockDraw, 5);
  EXPECT_EQ(fake.sent, "");

  fake.now = 15;
  // The reply is in the receive buffer before the step runs. Its signal field 78 is hexadecimal: 7
  // * 16 + 8 = 120, the raw value checked below.
  fake.incoming = statusReport("20131", " 7.10000", "       ", "78") + "\r\n";
  program.display.clearFirst = 1;
  periodicStep(program, lastRefresh);
  EXPECT_DOUBLE_EQ(lastRefresh, 15);
  EXPECT_EQ(program.display.clearFirst, 0);
  EXPECT_EQ(text(12, 21, 12), " 7.10000 MHz");
  EXPECT_EQ(text(10, 2, 7), "  10 dB");
  EXPECT_EQ(program.report.lastRawSignal, 120);
}

TEST_F(StatusTest, GoNameStaysWhileTheReceiverIsNearTheEntry) {
  struct Case {
    const char* e;
    const char* go;
    const char* tuned;
    bool stays;
  };
  // The name stays up to and including 2.5 kHz off, on either side: 6072.50 against 6070 keeps it,
  // 6072.60 does not. The last digit of the report is 1 for MHz and 0 for kHz, and the entry is
  // written in the same unit.
  const Case cases[] = {
      {"1", "6.070", " 6.07250", true},  {"1", "6.070", " 6.07500", false},
      {"1", "6.0725", " 6.07000", true}, {"0", "6070", " 6072.50", true},
      {"0", "6070", " 6072.60", false},  {"0", "6070", " 6067.50", true},
  };
  for (const Case& c : cases) {
    program.display.goFrequencyText = c.go;
    program.display.goNameText = "VOICE OF THE ANDES";
    fake.incoming = statusReport(std::string("2013") + c.e, c.tuned) + "\r\n";
    double lastRefresh = -100;
    periodicStep(program, lastRefresh);
    const std::string expected =
        c.stays ? "VOICE OF THE ANDES" + std::string(32, ' ') : std::string(50, ' ');
    EXPECT_EQ(text(13, 21, 50), expected) << c.go << " " << c.tuned;
  }
}

TEST_F(StatusTest, RefreshOnlyWaitsForItsPeriodAndKeepsTheScanRows) {
  program.console.printAt(13, 21, "SCAN OWNS THIS");
  double last = 10;
  fake.now = 12;
  // Only 2 of the 3 seconds have passed since 10, so no request goes out yet.
  REFONLY(program, last, 3);
  EXPECT_EQ(fake.sent, "");
  fake.now = 13;
  fake.incoming = statusReport("20131", " 9.41000", "BBC WS ") + "\r\n";
  REFONLY(program, last, 3);
  EXPECT_DOUBLE_EQ(last, 13);
  EXPECT_EQ(text(12, 21, 12), " 9.41000 MHz");
  EXPECT_EQ(text(13, 21, 14), "SCAN OWNS THIS");
  // Back at 0, or later reports would go on leaving rows 11 and 13 alone.
  EXPECT_EQ(program.display.scanDisplay, 0);
  EXPECT_EQ(text(10, 2, 7), std::string(7, ' ')) << "no meter";
}

TEST_F(StatusTest, RefreshRateCommands) {
  struct Case {
    const char* command;
    double period;
    const char* message;
  };
  // Less than 3, or no number, gives the minimum; a fraction is cut (12.5 to 12), blanks between
  // digits are skipped (1 2 is 12), and OFF wins even after a number. 1000000 is itself the off
  // value, so 999999 is still a rate. The number is set right in eight columns.
  const Case cases[] = {
      {"REFRESH 30", 30, "REFRESH RATE IS      30 SEC"},
      {"RRATE 2.9", 3, "REFRESH RATE IS 3 SEC (MINIMUM)"},
      {"REFRESH", 3, "REFRESH RATE IS 3 SEC (MINIMUM)"},
      {"RRATE 3", 3, "REFRESH RATE IS 3 SEC (MINIMUM)"},
      {"RRATE 4", 4, "REFRESH RATE IS       4 SEC"},
      {"RRATE 12.5", 12, "REFRESH RATE IS      12 SEC"},
      {"REFRESH 1 2", 12, "REFRESH RATE IS      12 SEC"},
      {"RRATE 999999", 999999, "REFRESH RATE IS  999999 SEC"},
      {"RRATE 1000000", 1000000, "REFRESH IS OFF"},
      {"RRATE OFF", 1000000, "REFRESH IS OFF"},
      {"REFRESH 30 OFF", 1000000, "REFRESH IS OFF"},
      {"REFRESHOFF", 1000000, "REFRESH IS OFF"},
  };
  for (const Case& c : cases) {
    fake.lastRow21.clear();
    const double start = fake.now;
    setRefreshRate(program, c.command);
    EXPECT_DOUBLE_EQ(program.display.refreshPeriod, c.period) << c.command;
    // The message is gone when the call returns, so it is read from the copy the fake takes of row
    // 21 at its waits. Eleven blanks and 69 columns make the row of 80.
    EXPECT_EQ(fake.lastRow21, "           " + std::string(c.message) +
                                  std::string(69 - std::string(c.message).size(), ' '))
        << c.command;
    EXPECT_NEAR(fake.now - start, 2, 1e-6);
    EXPECT_TRUE(rowBlank(21));
  }
  EXPECT_EQ(fake.sent, "");
}

TEST_F(StatusTest, RefreshRateMessageEndsOnAKey) {
  // A key already waiting ends the message with no time spent, and it stays in the queue for the
  // next reader.
  fake.keys.push_back("A");
  setRefreshRate(program, "RRATE 20");
  EXPECT_DOUBLE_EQ(fake.now, 0);
  EXPECT_TRUE(rowBlank(21));
  EXPECT_EQ(fake.pollKey(), "A");
}

}  // namespace
}  // namespace talvor::testing
