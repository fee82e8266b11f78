/*
 * Checks the seven-byte form in which a memory channel travels over the serial line, in both
 * directions. R8CNVERT packs the texts of a record into one flag byte, four frequency bytes and
 * two more flag bytes; decodeMemoryRecord turns such bytes and a seven-character name back into
 * padded texts; QOUT sends them over the link of a fake machine. The tests start from one plain
 * record and change its fields. The round trip feeds R8CNVERT's output to the decoder, so moving a
 * bit means changing both sides together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channels/byte_form.h"
#include "channels/read_memories.h"
#include "state/program.h"
#include "support/fake_machine.h"

namespace talvor {
namespace {

ChannelRecord settings(const std::string& frequency) {
  ChannelRecord r;
  r.units = "M";
  r.syncState = "OFF";
  r.memoryLock = "OFF";
  r.noiseBlanker = "OFF";
  r.agc = "OFF";
  r.gain = "NONE";
  r.notchState = "OFF";
  r.antenna = "1";
  r.mode = "LSB";
  r.bandwidth = "0.5";
  r.frequencyText = frequency;
  return r;
}

TEST(R8CNVERT, PacksTheFrequencyDigitsTwoToAByte) {
  struct Case {
    const char* text;
    std::vector<int> bytes2to5;
  };
  // The frequency counts as eight digits, three before the point and five after, packed in pairs
  // with the lowest pair first. 14.23456 is 01 42 34 56 and goes out as 56 34 42 01; 7.1 is 00 71
  // 00 00 and goes out as 00 00 71 00.
  const std::vector<Case> cases = {
      {"7.1", {0x00, 0x00, 0x71, 0x00}},       {" 7.1", {0x00, 0x00, 0x71, 0x00}},
      {" .5", {0x00, 0x00, 0x05, 0x00}},       {"   .50000", {0x00, 0x00, 0x05, 0x00}},
      {" 14.23456", {0x56, 0x34, 0x42, 0x01}}, {" 29.99999", {0x99, 0x99, 0x99, 0x02}},
      {" 14", {0x00, 0x00, 0x40, 0x01}},       {"", {0x00, 0x00, 0x00, 0x00}},
  };
  for (const Case& c : cases) {
    const SettingBytes b = R8CNVERT(settings(c.text));
    EXPECT_EQ(std::vector<int>(b.bytes.begin() + 1, b.bytes.begin() + 5), c.bytes2to5)
        << "'" << c.text << "'";
  }
}

// Every flag of the three setting bytes set, as in the example of the byte form.
ChannelRecord withEveryFlag(const std::string& frequency) {
  ChannelRecord r = settings(frequency);
  r.syncState = "ON";
  r.noiseBlanker = "W";
  r.agc = "S";
  r.gain = "ATTN";
  r.notchState = "ON";
  r.antenna = "VHF";
  r.mode = "CW";
  r.bandwidth = "2.3";
  return r;
}

TEST(R8CNVERT, SetsTheFlagBitsOfEverySetting) {
  ChannelRecord r = withEveryFlag("7.1");
  const SettingBytes b = R8CNVERT(r);
  EXPECT_EQ(b.flagsA, "00010100");
  // From bit 7 down: two bits each for blanker (W 11), AGC (S 11) and gain (ATTN 01), then notch
  // in bit 1, which gives 11110110, or 246.
  EXPECT_EQ(b.flagsB, "11110110");
  EXPECT_EQ(b.flagsC, "01011010");
  EXPECT_EQ(b.bytes[0], 20);
  EXPECT_EQ(b.bytes[5], 246);
  EXPECT_EQ(b.bytes[6], 90);

  // The padded texts of a memory read mean the same.
  r.units = "K";
  r.syncState = "ON ";
  r.memoryLock = "ON ";
  r.noiseBlanker = "N  ";
  r.agc = "F  ";
  r.gain = "PRE ";
  r.antenna = "2  ";
  r.mode = "AM  ";
  r.bandwidth = "6.0";
  const SettingBytes padded = R8CNVERT(r);
  EXPECT_EQ(padded.flagsA, "00000110");
  EXPECT_EQ(padded.flagsB, "01101010");
  EXPECT_EQ(padded.flagsC, "10101100");
}

TEST(R8CNVERT, GainNoneOrBlankSetsNeitherGainBit) {
  for (const char* gain : {"NONE", "    ", "OFF"}) {
    ChannelRecord r = settings("7.1");
    r.gain = gain;
    EXPECT_EQ(R8CNVERT(r).flagsB.substr(4, 2), "00") << gain;
  }
}

TEST(BINDEC, ReadsBitSevenFirst) {
  EXPECT_EQ(BINDEC("00000000"), 0);
  EXPECT_EQ(BINDEC("11111111"), 255);
  EXPECT_EQ(BINDEC("10000001"), 129);
  EXPECT_EQ(BINDEC("0001"), 16);  // a short text still counts from bit 7
}

TEST(MemoryRecord, DecodesIntoTheTextsOfTheBackupFile) {
  ChannelRecord r = withEveryFlag(" 14.23456");
  const std::string bytes = R8CNVERT(r).text() + "BBC\r\n  ";

  ChannelRecord decoded;
  float mhz = 0;
  ASSERT_TRUE(decodeMemoryRecord(bytes, decoded, mhz));
  EXPECT_FLOAT_EQ(mhz, 14.23456f);
  EXPECT_EQ(decoded.units, "M");
  EXPECT_EQ(decoded.syncState, "ON ");
  EXPECT_EQ(decoded.memoryLock, "OFF");
  EXPECT_EQ(decoded.noiseBlanker, "W  ");
  EXPECT_EQ(decoded.agc, "S  ");
  EXPECT_EQ(decoded.gain, "ATTN");
  EXPECT_EQ(decoded.notchState, "ON ");
  EXPECT_EQ(decoded.antenna, "VHF");
  EXPECT_EQ(decoded.mode, "CW  ");
  EXPECT_EQ(decoded.bandwidth, "2.3");
  EXPECT_EQ(decoded.nameText, "BBC       ");  // CR and LF taken out

  // Codes the table does not have become blanks.
  const std::string odd = std::string("\x00\x00\x00\x71\x00\xA0\xFF", 7) + "       ";
  // A0h is 10100000: blanker code 10 is unknown, AGC 10 is F and gain 00 is NONE. FFh sets
  // antenna, mode and bandwidth to codes without a text.
  ASSERT_TRUE(decodeMemoryRecord(odd, decoded, mhz));
  EXPECT_EQ(decoded.noiseBlanker, "   ");
  EXPECT_EQ(decoded.agc, "F  ");
  EXPECT_EQ(decoded.gain, "NONE");
  EXPECT_EQ(decoded.antenna, "   ");
  EXPECT_EQ(decoded.mode, "    ");
  EXPECT_EQ(decoded.bandwidth, "   ");

  EXPECT_FALSE(decodeMemoryRecord(std::string(14, '\xFF'), decoded, mhz));
}

TEST(QOUT, SendsQTheSevenBytesAndACarriageReturn) {
  testing::FakeMachine fake;
  Machine machine = fake.machine();
  Program program(machine);
  std::string error;
  program.link.OCOMM("fake", error);
  const ChannelRecord r = settings(" 7.1");
  const double start = fake.now;
  QOUT(program, 0.03, r);
  EXPECT_EQ(fake.sent, "Q" + R8CNVERT(r).text() + "\r");
  // Nine bytes go out with eight waits of 0.03 s, and 3 s more pass before QOUT returns: 3.24 s on
  // the fake clock.
  EXPECT_NEAR(fake.now - start, 8 * 0.03 + 3, 1e-6);
}

}  // namespace
}  // namespace talvor
