// The receiver's local and UTC clocks, its two timers, the timer relay and the relay break.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace sim {

class ReceiverClock {
 public:
  explicit ReceiverClock(double timeOfDay) : seconds_(timeOfDay) {}
  // "HH:MM:SS" at time t.
  std::string text(double t) const;
  // Sets the clock from "hhmmss"; false (and unchanged) for anything else.
  bool set(std::string_view digits, double t);

 private:
  double seconds_;  // time of day shown at `setAt`
  double setAt_ = 0;
};

enum class TimerTime { OneOn, OneOff, TwoOn, TwoOff };

class Timers {
 public:
  // "HH:MM".
  std::string text(TimerTime which) const;
  // Sets a time from "hhmm"; false (and unchanged) for anything else.
  bool set(TimerTime which, std::string_view digits);

  std::array<bool, 2> enabled{};
  bool relay = false;
  bool relayBreak = false;

 private:
  std::array<int, 4> minutes_{};
};

}  // namespace sim
