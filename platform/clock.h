// Time for the program: a monotonic elapsed time for every wait and period, the PC time of
// day for what is shown and set, the 18.2 Hz system tick, and the one wait every loop yields
// through.
#pragma once

#include <cmath>

namespace talvor {

// Thrown out of Clock::wait when the program must stop where it is: the window was closed,
// or the scripted runner reached the end of its script.
struct StopRequest {
  bool windowClosed = false;
  // A stop signal (SIGTERM, SIGHUP, SIGINT) rather than the window.
  bool signalled = false;
};

class Clock {
 public:
  virtual ~Clock() = default;

  // Seconds since the program started; never goes back, unaffected by midnight or by setting
  // the time of day.
  virtual double elapsed() = 0;

  // The PC time of day in seconds since midnight, 0 <= t < 86400.
  virtual double timeOfDay() = 0;

  // Sets the PC time of day; false when the system refuses.
  virtual bool setTimeOfDay(double secondsSinceMidnight) = 0;

  // The one wait primitive: returns after at most `seconds`, earlier when a key or a received
  // byte arrives during the wait. Every loop of the program that waits calls it; wait(0)
  // only lets the front end present the screen.
  virtual void wait(double seconds) = 0;

  // A settle time: waits the whole `seconds`; keys and received bytes that come meanwhile
  // stay buffered for whoever looks next, rather than wake the program one by one.
  virtual void settle(double seconds) {
    const double until = elapsed() + seconds;
    for (double left = seconds; left > 1e-9; left = until - elapsed()) wait(left);
  }

  // The calendar day, counted from 1970-01-01, that the PC time of day belongs to. Clocks
  // that keep no calendar stay on 2000-01-01.
  virtual long dayNumber() { return 10957; }

  // The PC system tick: 18.2 per second.
  long ticks() { return static_cast<long>(std::floor(elapsed() * 18.2)); }
};

}  // namespace talvor
