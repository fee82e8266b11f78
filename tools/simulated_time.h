// The arithmetic of a simulated clock, shared by the runner's virtual machine and the unit
// tests' fake one so that both keep the clock's contract the same way.
#pragma once

#include <algorithm>
#include <cmath>

namespace talvor::runner {

inline constexpr double kSecondsPerDay = 86400.0;

// The time of day `elapsed` seconds after a start at `timeOfDayAtZero`, within one day.
inline double wrappedTimeOfDay(double timeOfDayAtZero, double elapsed) {
  const double t = std::fmod(timeOfDayAtZero + elapsed, kSecondsPerDay);
  return t < 0 ? t + kSecondsPerDay : t;
}

// The latest end of a wait of `seconds` begun at `now`: a positive wait always moves time on,
// however small it is against the time so far.
inline double waitTarget(double now, double seconds) {
  const double target = now + std::max(0.0, seconds);
  return seconds > 0 && target <= now ? std::nextafter(now, 1e300) : target;
}

}  // namespace talvor::runner
