/*
 * Turns a channel record into the seven setting bytes and hands them to the link. R8CNVERT builds
 * three 8-character bit texts and lays the frequency into a fixed pattern, so that each digit can
 * be cut out by position. BINDEC then makes numbers of the bit texts and packedPair of the digit
 * pairs. Nothing is kept between calls.
 */
#include "channels/byte_form.h"

#include "radio/receiver_commands.h"
#include "radio/status_report.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

// Sets the bit-text positions `first`.. (counted from 1) to `bits`.
void setBits(std::string& flags, std::size_t first, const char* bits) {
  // Replaces as many characters as it writes, so the text stays 8 long as long as the bits end by
  // position 8.
  flags.replace(first - 1, std::char_traits<char>::length(bits), bits);
}

// Unrecognised values leave their bit 0, the same as OFF or K. Units M, sync ON and lock OFF give
// 00010100, which is 20.
std::string flagsA(const ChannelRecord& r) {
  std::string flags = "00000000";
  if (r.units == "M") setBits(flags, 4, "1");
  if (r.units == "K") setBits(flags, 4, "0");
  if (startsWith(r.syncState, "ON")) setBits(flags, 6, "1");
  if (r.syncState == "OFF") setBits(flags, 6, "0");
  if (startsWith(r.memoryLock, "ON")) setBits(flags, 7, "1");
  if (r.memoryLock == "OFF") setBits(flags, 7, "0");
  return flags;
}

// Gain has two separate bits, and neither is set unless it is PRE or ATTN. Blanker W, AGC S, gain
// PRE and notch OFF give 11111000.
std::string flagsB(const ChannelRecord& r) {
  std::string flags = "00000000";
  if (r.noiseBlanker == "OFF") setBits(flags, 1, "00");
  if (startsWith(r.noiseBlanker, "N")) setBits(flags, 1, "01");
  if (startsWith(r.noiseBlanker, "W")) setBits(flags, 1, "11");
  if (r.agc == "OFF") setBits(flags, 3, "00");
  if (startsWith(r.agc, "F")) setBits(flags, 3, "10");
  if (startsWith(r.agc, "S")) setBits(flags, 3, "11");
  if (startsWith(r.gain, "PRE")) setBits(flags, 5, "1");
  if (r.gain == "ATTN") setBits(flags, 6, "1");
  if (startsWith(r.notchState, "ON")) setBits(flags, 7, "1");
  if (r.notchState == "OFF") setBits(flags, 7, "0");
  return flags;
}

std::string flagsC(const ChannelRecord& r) {
  std::string flags = "00000000";
  if (startsWith(r.antenna, "1")) setBits(flags, 1, "00");
  if (r.antenna == "VHF") setBits(flags, 1, "01");
  if (startsWith(r.antenna, "2")) setBits(flags, 1, "10");
  if (startsWith(r.mode, "LSB")) setBits(flags, 3, "000");
  if (startsWith(r.mode, "USB")) setBits(flags, 3, "001");
  if (r.mode == "RTTY") setBits(flags, 3, "010");
  if (startsWith(r.mode, "CW")) setBits(flags, 3, "011");
  if (startsWith(r.mode, "FM")) setBits(flags, 3, "100");
  if (startsWith(r.mode, "AM")) setBits(flags, 3, "101");
  static constexpr const char* kBandwidths[][2] = {
      {"0.5", "000"}, {"1.8", "001"}, {"2.3", "010"}, {"4.0", "011"}, {"6.0", "100"}};
  for (const auto& [text, bits] : kBandwidths)
    if (r.bandwidth == text) setBits(flags, 6, bits);
  return flags;
}

// Two decimal digits of the laid-out frequency in packed form (56 gives 56h).
int packedPair(const std::string& digits) {
  return HEXDEC(numberToText(textToNumber(digits)));
}

}  // namespace

std::string SettingBytes::text() const {
  std::string out;
  // A zero byte is an ordinary character here, so the result must be used by its length.
  for (int byte : bytes) out += static_cast<char>(byte);
  return out;
}

int BINDEC(const std::string& bits) {
  int value = 0;
  // The first character weighs 128 whatever the length, so a short text reads as if filled with
  // zeros on the right: "1" gives 128.
  for (std::size_t i = 0; i < 8 && i < bits.size(); ++i)
    value += static_cast<int>(textToNumber(bits.substr(i, 1))) << (7 - i);
  return value & 0xFF;
}

std::string layIntoPattern(const std::string& text, const std::string& pattern, int pointPosition,
                           bool* fits) {
  const std::size_t point = text.find('.');
  const long long p = point == std::string::npos ? static_cast<long long>(text.size()) + 1
                                                 : static_cast<long long>(point) + 1;
  // With the point at 4, "7.1" has p = 2 and starts at 3, giving 007.10000 over the pattern
  // 000.00000.
  const long long start = pointPosition + 1 - p;  // where the first character goes, from 1
  std::string laid = pattern;
  bool allFit = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const long long position = start + static_cast<long long>(i);
    if (position < 1) {
      if (text[i] != ' ') allFit = false;
      continue;
    }
    // Surplus decimals are cut, not rounded, and do not clear the fit result.
    if (position > static_cast<long long>(pattern.size())) break;
    laid[static_cast<std::size_t>(position - 1)] = text[i];
  }
  if (fits) *fits = allFit;
  return laid;
}

SettingBytes R8CNVERT(const ChannelRecord& record) {
  SettingBytes out;
  out.flagsA = flagsA(record);
  out.flagsB = flagsB(record);
  out.flagsC = flagsC(record);
  // A frequency of 1000 MHz or more has no place in the bytes; its leading digits are lost.
  const std::string t = layIntoPattern(record.frequencyText, "000.00000", 4);
  out.bytes[0] = BINDEC(out.flagsA);
  // The pairs step around the point at index 3: 014.23456 gives 56h, 34h, 42h and 01h.
  out.bytes[1] = packedPair(t.substr(7, 2));
  out.bytes[2] = packedPair(t.substr(5, 2));
  out.bytes[3] = packedPair(t.substr(2, 1) + t.substr(4, 1));
  out.bytes[4] = packedPair(t.substr(0, 2));
  out.bytes[5] = BINDEC(out.flagsB);
  out.bytes[6] = BINDEC(out.flagsC);
  return out;
}

void QOUT(Program& program, double gap, const ChannelRecord& record) {
  const SettingBytes settings = R8CNVERT(record);
  sendChannelSetting(program.link, {settings.bytes.begin(), settings.bytes.end()}, gap);
}

}  // namespace talvor
