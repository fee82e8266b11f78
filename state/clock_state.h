// State of the clock, timer and schedule commands that outlives one command.
#pragma once

#include <string>

namespace talvor {

struct ClockState {
  // The receiver clock settings SET TIME last worked out, "HHMMSS"; kept when it computes none.
  std::string localSetting;
  std::string utcSetting;
};

}  // namespace talvor
