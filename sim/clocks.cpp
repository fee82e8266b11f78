/*
 * Keeps time without ticking: the clock stores a time of day and the moment it was set, and works
 * out the present time when asked. The timers store minutes since midnight. Both setters parse
 * through readPairs() and change their member only after the whole text has proved valid.
 */
#include "sim/clocks.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace sim {

namespace {

constexpr long kSecondsPerDay = 86'400;

// Reads "hh", "mm", "ss" pairs; each must be two digits within its limit.
std::optional<long> readPairs(std::string_view digits, const std::array<int, 3>& limits,
                              std::size_t pairs) {
  if (digits.size() != pairs * 2) return std::nullopt;
  long value = 0;
  for (std::size_t i = 0; i < pairs; ++i) {
    const char high = digits[2 * i];
    const char low = digits[2 * i + 1];
    if (high < '0' || high > '9' || low < '0' || low > '9') return std::nullopt;
    const int pair = (high - '0') * 10 + (low - '0');
    if (pair >= limits[i]) return std::nullopt;
    // Builds the value in base 60: "013005" goes 1, 90, 5405 seconds, and the two pairs of "0130"
    // give 90 minutes.
    value = value * 60 + pair;
  }
  return value;
}

}  // namespace

std::string ReceiverClock::text(double t) const {
  // A hair of slack so that a clock set at t shows the set second at t.
  const double shown = std::floor(seconds_ + (t - setAt_) + 1e-6);
  // Wraps at midnight: 86,401 seconds shows as 00:00:01.
  long s = static_cast<long>(std::fmod(shown, static_cast<double>(kSecondsPerDay)));
  // fmod keeps the sign, so a time before the setting can come out negative; -1 becomes 23:59:59.
  if (s < 0) s += kSecondsPerDay;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return buffer;
}

bool ReceiverClock::set(std::string_view digits, double t) {
  const auto value = readPairs(digits, {24, 60, 60}, 3);
  if (!value) return false;
  seconds_ = static_cast<double>(*value);
  setAt_ = t;
  return true;
}

std::string Timers::text(TimerTime which) const {
  const int m = minutes_[static_cast<std::size_t>(which)];
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", m / 60, m % 60);
  return buffer;
}

bool Timers::set(TimerTime which, std::string_view digits) {
  // With two pairs the third limit is never read, so its 0 has no effect.
  const auto value = readPairs(digits, {24, 60, 0}, 2);
  if (!value) return false;
  minutes_[static_cast<std::size_t>(which)] = static_cast<int>(*value);
  return true;
}

}  // namespace sim
