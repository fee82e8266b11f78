// The SET TIME screen: both receiver clock settings worked out from one entered time or from
// the PC clock, and the PC clock set as well on request.
#pragma once

#include <string>

#include "state/program.h"

namespace talvor {

// Runs the screen until X, B, R or E is chosen. `choice` is the letter that ended it;
// `localSetting` and `utcSetting` ("HHMMSS") are left as they were after E. `basis` is the
// clock basis, shortened in place to "L" or "U".
void SETTIME(Program& program, float offsetHours, std::string& localSetting,
             std::string& utcSetting, std::string& choice, std::string& basis);

// SET TIME / TIME: the time setting screen, then the full redraw.
void SETTIME(Program& program);

}  // namespace talvor
