/*
 * Packs receiver settings and a frequency into seven bytes and unpacks them again. Encoding
 * assumes valid input and checks nothing; decoding returns no value as soon as a bit, digit or
 * field falls outside what it accepts. The two mirror each other, so a change of layout must be
 * made in both.
 */
#include "sim/channel_bytes.h"

namespace sim {

namespace {

// Keeps the last two decimal digits, one per half-byte: 1234 becomes 0x34.
std::uint8_t packedDigits(Freq value) {
  return static_cast<std::uint8_t>(((value / 10) % 10) << 4 | value % 10);
}

// Two decimal digits from packed form; -1 when a half-byte is no decimal digit.
int unpackedDigits(std::uint8_t byte) {
  const int high = byte >> 4;
  const int low = byte & 0x0F;
  if (high > 9 || low > 9) return -1;
  return high * 10 + low;
}

}  // namespace

SettingBytes encodeSettingBytes(const Settings& s, Freq freq) {
  SettingBytes b{};
  b[0] = static_cast<std::uint8_t>((s.mhz ? 0x10 : 0) | (s.sync ? 0x04 : 0) |
                                   (s.memoryLock ? 0x02 : 0));
  // The frequency counts in 10 Hz steps, lowest digits first: 1234567 (12.34567 MHz) is stored as
  // 0x67, 0x45, 0x23, 0x01.
  b[1] = packedDigits(freq);              // 100 Hz, 10 Hz
  b[2] = packedDigits(freq / 100);        // 10 kHz, 1 kHz
  b[3] = packedDigits(freq / 10'000);     // 1 MHz, 100 kHz
  b[4] = packedDigits(freq / 1'000'000);  // 100 MHz, 10 MHz
  const int gainBits = s.gain == Gain::Preamplifier ? 0x08 : s.gain == Gain::Attenuator ? 0x04 : 0;
  b[5] = static_cast<std::uint8_t>(static_cast<int>(s.blanker) << 6 | static_cast<int>(s.agc) << 4 |
                                   gainBits | (s.notch ? 0x02 : 0));
  b[6] = static_cast<std::uint8_t>(static_cast<int>(s.antenna) << 6 |
                                   static_cast<int>(s.mode) << 3 | (s.bandwidth & 0x07));
  return b;
}

std::optional<DecodedSettings> decodeSettingBytes(const SettingBytes& b) {
  // 0x16 is the sum of the three flags read below; any other bit set refuses the bytes.
  if (b[0] & ~0x16) return std::nullopt;
  if (b[5] & 0x01) return std::nullopt;
  DecodedSettings d{};
  Settings& s = d.settings;
  s.mhz = b[0] & 0x10;
  s.sync = b[0] & 0x04;
  s.memoryLock = b[0] & 0x02;

  Freq freq = 0;
  // Runs from the highest pair down: 0x01, 0x23, 0x45, 0x67 build 1, 123, 12345, 1234567.
  for (int i = 4; i >= 1; --i) {
    const int digits = unpackedDigits(b[static_cast<std::size_t>(i)]);
    if (digits < 0) return std::nullopt;
    freq = freq * 100 + digits;
  }
  if (!inTuningRange(freq)) return std::nullopt;
  d.freq = freq;

  const int blanker = b[5] >> 6;
  const int agc = (b[5] >> 4) & 0x03;
  // Two bits can hold values that are not accepted here; they must be refused before the casts,
  // which check nothing.
  if (blanker == 2 || agc == 1) return std::nullopt;
  s.blanker = static_cast<Blanker>(blanker);
  s.agc = static_cast<Agc>(agc);
  const bool preamplifier = b[5] & 0x08;
  const bool attenuator = b[5] & 0x04;
  // Encoding sets at most one of the two gain bits, so both together are refused.
  if (preamplifier && attenuator) return std::nullopt;
  s.gain = preamplifier ? Gain::Preamplifier : attenuator ? Gain::Attenuator : Gain::None;
  s.notch = b[5] & 0x02;

  const int antenna = b[6] >> 6;
  const int mode = (b[6] >> 3) & 0x07;
  const int bandwidth = b[6] & 0x07;
  // The same check for the last byte: three bits reach 7, but modes end at 5.
  if (antenna == 3 || mode > 5 || bandwidth >= kBandwidthCount) return std::nullopt;
  s.antenna = static_cast<Antenna>(antenna);
  s.mode = static_cast<Mode>(mode);
  s.bandwidth = bandwidth;
  return d;
}

}  // namespace sim
