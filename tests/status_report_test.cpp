// Decoding the receiver's status report, and the refresh that asks for it.
#include <gtest/gtest.h>

#include <optional>

#include "screen/status_display.h"
#include "status_fixture.h"

namespace talvor::testing {
namespace {

// What the digit value stands for by the bit reading of each position; the built-in table
// must say the same (with blank texts where the combination has no meaning).
struct Expected {
  std::string noiseBlanker, agc, gain, notchText, antenna, bandwidth;
  std::string vfo, syncText, scanText, units;
};

Expected byBits(int v) {
  Expected e;
  // Digit A: the low two bits are the AGC and the high two the noise blanker. An empty option is a
  // combination without meaning.
  const std::optional<std::string> agc[] = {"OFF", std::nullopt, "F  ", "S  "};
  const std::optional<std::string> blanker[] = {"OFF", "N  ", std::nullopt, "W  "};
  // One meaningless half blanks both texts. Digit 5 has blanker bits for N but no AGC for its low
  // bits, so neither is shown; digit 6 gives N and F.
  const bool aMeaningful = agc[v & 3] && blanker[v >> 2];
  e.agc = aMeaningful ? *agc[v & 3] : "   ";
  e.noiseBlanker = aMeaningful ? *blanker[v >> 2] : "   ";

  // Digit B: the high two bits are the gain and bit 2 is the notch. Digit 10 is PRE with the notch
  // on. With both gain bits set the notch is blanked as well, whatever its own bit says.
  const std::optional<std::string> gain[] = {"    ", "ATTN", "PRE ", std::nullopt};
  e.gain = gain[v >> 2] ? *gain[v >> 2] : "    ";
  e.notchText = gain[v >> 2] && (v & 2) ? "NOTCH" : "     ";

  // Digit C: the high two bits choose the antenna, but low bits of 3 leave it blank, so digits 3,
  // 7 and 11 show none.
  const std::optional<std::string> antenna[] = {"1  ", "VHF", "2  ", std::nullopt};
  e.antenna = antenna[v >> 2] && (v & 3) != 3 ? *antenna[v >> 2] : "   ";

  // Digit D: the low three bits pick the bandwidth and bit 8 plays no part here, so 1 and 9 both
  // give 1.8. The values 5 to 7 have no bandwidth.
  const char* bandwidth[] = {"0.5", "1.8", "2.3", "4.0", "6.0", "   ", "   ", "   "};
  e.bandwidth = bandwidth[v & 7];

  // Digit E: each bit stands alone, so all 16 values have a meaning.
  e.vfo = (v & 8) ? "A" : "B";
  e.syncText = (v & 4) ? "SYNC" : "    ";
  e.scanText = (v & 2) ? "SCAN" : "    ";
  e.units = (v & 1) ? "M" : "K";
  return e;
}

TEST_F(StatusTest, EveryDigitAtEveryPositionDecodesAsItsBits) {
  for (int v = 0; v < 16; ++v) {
    // Runs from '0' to '?', the 16 characters a digit can be. The same one is put in all five
    // positions, so one report tries every part of the table.
    const std::string digit(1, static_cast<char>('0' + v));
    decode(statusReport(std::string(5, digit[0])));
    const Expected e = byBits(v);
    const RadioState& r = program.radio;
    const StatusReport& t = program.report;
    SCOPED_TRACE("digit " + digit);
    EXPECT_EQ(r.noiseBlanker, e.noiseBlanker);
    EXPECT_EQ(r.agc, e.agc);
    EXPECT_EQ(r.gain, e.gain);
    EXPECT_EQ(t.notchText, e.notchText);
    EXPECT_EQ(r.notchState, e.notchText == "NOTCH" ? "ON" : "OFF");
    EXPECT_EQ(r.antenna, e.antenna);
    EXPECT_EQ(r.bandwidth, e.bandwidth);
    EXPECT_EQ(r.vfo, e.vfo);
    EXPECT_EQ(t.syncText, e.syncText);
    EXPECT_EQ(r.syncState, e.syncText == "SYNC" ? "ON" : "OFF");
    EXPECT_EQ(t.scanText, e.scanText);
    EXPECT_EQ(r.units, e.units);
  }
}

TEST_F(StatusTest, ModeComesFromDigitsCAndD) {
  struct Case {
    const char* cd;
    const char* mode;
  };
  // The low two bits of C choose the group and D decides within it. With 0, D's bit 8 parts LSB
  // from USB; with 1, the same bit parts RTTY from CW. With 2, the rows give FM for a D of 2 and
  // AM for 5 and 6.
  const Case cases[] = {
      {"00", "LSB"}, {"84", "LSB"}, {"48", "USB"}, {"0?", "USB"}, {"11", "RTTY"},
      {"19", "CW"},  {"5<", "CW"},  {":2", "FM"},  {"26", "AM"},  {"65", "AM"},
  };
  for (const Case& c : cases) {
    // Set to something no report gives, so the mode of the case before cannot pass for a result.
    program.radio.mode = "?";
    decode(statusReport(std::string("0") + "0" + c.cd + "1"));
    EXPECT_EQ(program.radio.mode, c.mode) << c.cd;
  }
  // A C digit of no mode leaves the mode as it was.
  for (const char* cd : {"30", "39", "70", ";9", "<0", "?9"}) {
    // Sets CW first, so that there is a known mode to keep. C digits with low bits of 3 have no
    // mode, nor does '<', which is 12 and has both antenna bits set.
    decode(statusReport(std::string("00") + "19" + "1"));
    decode(statusReport(std::string("0") + "0" + cd + "1"));
    EXPECT_EQ(program.radio.mode, "CW") << cd;
  }
}

TEST_F(StatusTest, ChannelAndMemoryIndicator) {
  // The star in the first column marks a memory channel. Without it the indicator goes blank but
  // the channel number is still taken, leading zeros included, since it is kept as text.
  decode(statusReport("2013=", " 7.10000", "BBC WS ", "00", '*', "123"));
  EXPECT_EQ(program.radio.channelText, "123");
  EXPECT_EQ(program.report.memoryIndicator, "MEM");
  decode(statusReport("2013=", " 7.10000", "       ", "00", ' ', "007"));
  EXPECT_EQ(program.radio.channelText, "007");
  EXPECT_EQ(program.report.memoryIndicator, "   ");
}

TEST_F(StatusTest, LeadingZeroOfKilohertzIsBlanked) {
  struct Case {
    const char* e;  // digit E: even for kHz
    const char* frequency;
    const char* shown;
  };
  const Case cases[] = {
      {"0", " 0500.00", "  500.00"},  // kHz below 1000: the zero goes
      {"8", " 0999.99", "  999.99"}, {"0", " 7100.00", " 7100.00"},  // no leading zero
      {"0", "14230.00", "14230.00"}, {"1", " 0.50000", " 0.50000"},  // MHz keeps "0."
  };
  for (const Case& c : cases) {
    decode(statusReport(std::string("2013") + c.e, c.frequency));
    // The zero is blanked in the window itself, not only on the screen, so whoever reads the
    // frequency from there later sees the blank too. The frequency starts at offset 12: one memory
    // mark, three channel digits, a blank, five digits and two blanks come before it.
    EXPECT_EQ(program.report.window.substr(12, 8), c.shown) << c.frequency;
    EXPECT_EQ(text(12, 21, 8), c.shown);
  }
}

TEST_F(StatusTest, GarbledDigitsLeaveTheirFieldsButClearTheTexts) {
  // The ':' in position B switches the notch on and the '<' in E switches sync on. The two
  // assertions make sure there is something for the garbled report to clear.
  decode(statusReport("6:19<"));
  ASSERT_EQ(program.radio.syncState, "ON");
  ASSERT_EQ(program.radio.notchState, "ON");
  const RadioState before = program.radio;
  // None of these characters lies between '0' and '?'; the @ is the very next one after the range.
  decode(statusReport("XYZ@ "));
  const RadioState& r = program.radio;
  EXPECT_EQ(r.noiseBlanker, before.noiseBlanker);
  EXPECT_EQ(r.agc, before.agc);
  EXPECT_EQ(r.gain, before.gain);
  EXPECT_EQ(r.antenna, before.antenna);
  EXPECT_EQ(r.bandwidth, before.bandwidth);
  EXPECT_EQ(r.vfo, before.vfo);
  EXPECT_EQ(r.units, before.units);
  EXPECT_EQ(r.mode, before.mode);
  // The texts become empty strings, unlike the blanks of a valid digit with the bit clear, and the
  // two states follow them to OFF.
  EXPECT_EQ(program.report.syncText, "");
  EXPECT_EQ(program.report.notchText, "");
  EXPECT_EQ(r.syncState, "OFF");
  EXPECT_EQ(r.notchState, "OFF");
}

TEST_F(StatusTest, ShortOrEmptyWindowDecodesWithoutHarm) {
  // The windows stop at nothing, after the memory mark, among the digits and inside the frequency.
  // The channel text must keep its three characters each time.
  for (const char* window : {"", "*", "*12 6:1", "*123 6:19<  14.2"}) {
    decode(window);
    EXPECT_EQ(program.radio.channelText.size(), 3u) << window;
  }
}

TEST(Conversions, DigitHexdecDecbin) {
  // Only 0 to 9 and capital A to F count. Anything else is 0, small letters too, and so is the ':'
  // that stands for 10 in a status digit.
  const std::pair<char, int> digits[] = {{'0', 0}, {'9', 9}, {'A', 10}, {'F', 15},
                                         {' ', 0}, {'a', 0}, {'G', 0},  {':', 0}};
  for (auto [c, v] : digits) EXPECT_EQ(DIGIT(c), v) << c;

  // HEXDEC reads the last two characters, which is why a whole report can be handed to it. With
  // fewer than two the result is 0, so "7" is not 7.
  const std::pair<const char*, int> hex[] = {{"FF", 255}, {"0A", 10}, {"6B", 107}, {"E5", 229},
                                             {"00", 0},   {"", 0},    {"7", 0}};
  for (auto [t, v] : hex) EXPECT_EQ(HEXDEC(t), v) << t;
  EXPECT_EQ(HEXDEC(statusReport("2013=", " 7.10000", "       ", "FF")), 255);

  // The result has eight digits with leading zeros: 170 is 128 + 32 + 8 + 2, or 10101010.
  const std::pair<int, const char*> bits[] = {{0, "00000000"},   {1, "00000001"},
                                              {5, "00000101"},   {128, "10000000"},
                                              {170, "10101010"}, {255, "11111111"}};
  for (auto [v, t] : bits) EXPECT_EQ(DECBIN(v), t) << v;
}

TEST_F(StatusTest, WaitingReportAfterLeftoversIsUsedWithoutAsking) {
  const std::string report = statusReport("2013=", "14.23456");
  // Two lines that are no report stand before the good one. They must be passed over without
  // asking the receiver.
  fake.incoming = "R8B\r\nXX\r\n" + report + "\r\n";
  fake.keys.push_back("X");
  EXPECT_TRUE(REFRESH(program));
  EXPECT_EQ(program.report.window, report);
  EXPECT_TRUE(program.report.valid);
  EXPECT_EQ(fake.sent, "");
  EXPECT_EQ(text(12, 21, 12), "14.23456 MHz");
  // Keys are the line editor's while the receiver answers.
  EXPECT_EQ(fake.pollKey(), "X");
}

TEST_F(StatusTest, AShortReplyWithHzInPlaceIsNoReport) {
  // 24 characters with "Hz" at 23-24: the fields after it are missing, so it is asked again.
  const std::string report = statusReport("2013=", "14.23456");
  fake.incoming = report.substr(0, 24) + "\r\n";
  // The full report comes half a second later. Its frequency differs from that of the short one,
  // so the screen shows which of them was used.
  fake.reply = statusReport("2013=", " 9.41000") + "\r\n";
  fake.replyAt = 0.5;
  EXPECT_TRUE(REFRESH(program));
  EXPECT_EQ(fake.sent.substr(0, 3), "RA\r");
  EXPECT_EQ(text(12, 21, 12), " 9.41000 MHz");
}

TEST_F(StatusTest, AsksEveryFifteenHundredthsUntilAReportComes) {
  const std::string report = statusReport("2013=");
  fake.reply = report + "\r\n";
  fake.replyAt = 1.0;
  EXPECT_TRUE(REFRESH(program));
  EXPECT_EQ(program.report.window, report);
  // Each request is three characters. Building the same number of them again and comparing proves
  // that nothing else was sent.
  const std::size_t asks = fake.sent.size() / 3;
  EXPECT_EQ(fake.sent, [&] {
    std::string s;
    for (std::size_t i = 0; i < asks; ++i) s += "RA\r";
    return s;
  }());
  // One second at 0.15 second intervals gives about seven requests: 0, 0.15 and so on to 0.90. One
  // more or less is allowed for how the waits fall.
  EXPECT_GE(asks, 6u);
  EXPECT_LE(asks, 8u);
  EXPECT_EQ(fake.lastRow21, "") << "no message within 3 s";
}

TEST_F(StatusTest, NoAnswerShowsTheMessageAndEscGivesUp) {
  const std::string earlier = statusReport("2013=", " 9.41000", "BBC WS ");
  // This report has no line end and is accepted all the same.
  fake.incoming = earlier;
  ASSERT_TRUE(REFRESH(program));
  const RadioState before = program.radio;

  const double start = fake.now;
  // Esc comes half a second after the message goes up at 3 seconds. The two time checks below
  // leave the program 0.2 seconds to act on it.
  fake.scheduledKeys.push_back({start + 3.5, "\x1b"});
  EXPECT_FALSE(REFRESH(program));
  EXPECT_GE(fake.now - start, 3.5);
  EXPECT_LT(fake.now - start, 3.7);
  // The row is already blank when REFRESH returns, so the text is taken from the copy the fake
  // machine made during the waits.
  EXPECT_EQ(fake.lastRow21.substr(11, 51), kNoResponseMessage);
  EXPECT_TRUE(rowBlank(21));
  // Giving up marks the report as not valid but keeps the last good window, settings and screen.
  EXPECT_FALSE(program.report.valid);
  EXPECT_EQ(program.report.window, earlier);
  EXPECT_EQ(program.radio.mode, before.mode);
  EXPECT_EQ(text(12, 21, 12), " 9.41000 MHz");
}

TEST_F(StatusTest, MessageGoesWhenTheReportComes) {
  fake.reply = statusReport("2013=") + "\r\n";
  // Later than the 3 seconds after which the message appears, so the report has to take the
  // message away again.
  fake.replyAt = 5.0;
  EXPECT_TRUE(REFRESH(program));
  EXPECT_GE(fake.now, 5.0);
  EXPECT_EQ(fake.lastRow21.substr(11, 51), kNoResponseMessage);
  EXPECT_TRUE(rowBlank(21));
  EXPECT_EQ(text(12, 21, 12), " 7.10000 MHz");
}

TEST_F(StatusTest, GivingUpAClearingRefreshRedrawsTheLastValues) {
  fake.incoming = statusReport("2013=", " 9.41000", "BBC WS ", "78");
  // A good refresh first, so that there are last values to draw again after the screen is cleared.
  ASSERT_TRUE(refreshDisplay(program));
  program.console.printAt(5, 1, "LEFT BY ANOTHER MODE");
  program.display.clearFirst = 1;
  fake.scheduledKeys.push_back({fake.now + 3.5, "\x1b"});
  EXPECT_FALSE(refreshDisplay(program));
  // The clearing has been done although no report came, so the frame, clock, meter and settings
  // all have to be drawn from what was kept.
  EXPECT_TRUE(rowBlank(5));
  EXPECT_EQ(text(12, 21, 12), " 9.41000 MHz");
  EXPECT_EQ(text(10, 2, 7), "  10 dB");
  EXPECT_EQ(text(11, 2, 7), "over S9");
  EXPECT_EQ(pixel(2, 140), kFrameColour);
  // Only the word is checked, because the figures before it depend on the time.
  EXPECT_EQ(text(15, 1, 8).substr(4), " UTC");
}

TEST_F(StatusTest, GivingUpAClearingRefreshStillLeavesAStatusScreen) {
  program.console.printAt(5, 1, "LEFT BY ANOTHER MODE");
  program.display.clearFirst = 1;
  // Typed before the message: taken only once the message is up.
  fake.scheduledKeys.push_back({1.0, "\x1b"});
  EXPECT_FALSE(REFRESH(program));
  // The key pressed at 1 second is neither lost nor acted on early: it waits until the message is
  // up at 3 seconds and then ends the refresh.
  EXPECT_GE(fake.now, 3.0);
  EXPECT_TRUE(rowBlank(5));
  // The title and frame need no report, so they are drawn even on a first refresh that fails; the
  // rows for settings stay empty.
  EXPECT_EQ(text(8, 23, 38), kTitle);
  EXPECT_EQ(pixel(80, 140), kFrameColour);
  // No report has come yet: no settings to show.
  EXPECT_TRUE(rowBlank(12));
  EXPECT_TRUE(rowBlank(17));
  EXPECT_TRUE(rowBlank(21));
}

}  // namespace
}  // namespace talvor::testing
