// Frequencies as the receiver holds them: whole multiples of 10 Hz, its tuning resolution.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

using Freq = std::int64_t;  // in units of 10 Hz

constexpr Freq kMinFreq = 10'000;     // 0.1 MHz
constexpr Freq kMaxFreq = 3'000'000;  // 30 MHz
constexpr Freq kPerKhz = 100;

inline bool inTuningRange(Freq f) {
  return f >= kMinFreq && f <= kMaxFreq;
}

// Reads a decimal number typed in MHz (`mhz`) or kHz; blanks anywhere are ignored and a digit
// beyond 10 Hz is rounded. Empty when the text is no plain decimal number.
std::optional<Freq> parseFrequency(std::string_view text, bool mhz);

// A frequency given in kHz by a host, rounded to 10 Hz.
Freq freqFromKhz(double khz);

// The 8 characters of the status report: " 7.10000" or " 7100.00" (" 0500.00" below 1 MHz).
std::string reportFrequency(Freq f, bool mhz);

// The 9 characters of a sample line: "  7.10000" or "  7100.00".
std::string sampleFrequency(Freq f, bool mhz);

}  // namespace sim
