// The parameter form of SCAN A-B SPECIAL and the record it fills in.
#pragma once

#include <string>

#include "state/program.h"

namespace talvor {

// The sweep parameters, in the frequency units of the form (kHz for "K", MHz for "M").
struct ABSpecialSettings {
  float lowerLimit = 0;
  float upperLimit = 0;
  float step = 0;  // signed: its sign is the present direction, positive upwards
  float delay = 0;
};

// Asks for units, limits, step and delay and gives the confirmation, "Y" or "Q". `units` and
// the record are changed in place as answered; "Q" puts back what they were, current
// frequency included.
std::string INSCAB(Program& program, float& currentFrequency, ABSpecialSettings& settings,
                   std::string& units);

// The limits made valid for `units` as the scan data form makes them.
void clampABLimits(ABSpecialSettings& settings, const std::string& units);

}  // namespace talvor
