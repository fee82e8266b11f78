/*
 * Converts between decimal text, kHz as a double and the integer count of 10 Hz units. Parsing
 * keeps the digits before and after the point as two integers, so no binary fraction can disturb
 * the last digit. Both formatters split the count by division and remainder and differ in their
 * padding.
 */
#include "sim/frequency.h"

#include <cmath>
#include <cstdio>

namespace sim {

std::optional<Freq> parseFrequency(std::string_view text, bool mhz) {
  const int decimals = mhz ? 5 : 2;  // digits after the point down to 10 Hz
  std::int64_t whole = 0;
  std::int64_t fraction = 0;
  int fractionDigits = 0;
  int wholeDigits = 0;
  bool point = false;
  bool roundUp = false;
  bool beyond = false;  // past the digit that decides the rounding
  for (char c : text) {
    if (c == ' ') continue;
    if (c == '.') {
      if (point) return std::nullopt;
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    const int digit = c - '0';
    if (!point) {
      // Nine digits, leading zeros included, keep whole * scale well inside 64 bits.
      if (++wholeDigits > 9) return std::nullopt;
      whole = whole * 10 + digit;
    } else if (fractionDigits < decimals) {
      fraction = fraction * 10 + digit;
      ++fractionDigits;
    } else if (!beyond) {
      // The first digit too many decides alone: in kHz, "7100.125" keeps 12 and rounds up to
      // 710013. Later digits are checked but not counted.
      roundUp = digit >= 5;
      beyond = true;
    }
  }
  // Refuses blank text and a lone point, while ".5" and "5." pass.
  if (wholeDigits == 0 && fractionDigits == 0) return std::nullopt;
  // Pads a short fraction: in MHz, "7.1" has fraction 1, which becomes 10000 and gives 710000.
  for (int i = fractionDigits; i < decimals; ++i) fraction *= 10;
  std::int64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  return whole * scale + fraction + (roundUp ? 1 : 0);
}

Freq freqFromKhz(double khz) {
  // 0 lies below kMinFreq, so inTuningRange() turns it down. The test also keeps llround() within
  // its range.
  if (!std::isfinite(khz) || khz < 0 || khz > 1e9) return 0;
  return static_cast<Freq>(std::llround(khz * kPerKhz));
}

namespace {

std::string format(const char* pattern, long long a, long long b) {
  char text[32];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

}  // namespace

std::string reportFrequency(Freq f, bool mhz) {
  if (mhz) return format("%2lld.%05lld", f / 100'000, f % 100'000);
  const long long khz = f / kPerKhz;
  if (khz < 1000) return format(" %04lld.%02lld", khz, f % kPerKhz);
  return format("%5lld.%02lld", khz, f % kPerKhz);
}

std::string sampleFrequency(Freq f, bool mhz) {
  if (mhz) return format("%3lld.%05lld", f / 100'000, f % 100'000);
  return format("%6lld.%02lld", f / kPerKhz, f % kPerKhz);
}

}  // namespace sim
