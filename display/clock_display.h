// The UTC and local clock pair of the status screen.
#pragma once

#include <string>

#include "state/program.h"

namespace talvor {

// The PC time "hhmm" less the shift in hours (fractions of an hour as minutes), as the
// number hh * 100 + mm within one day.
int UTCER(float shiftHours, const std::string& hhmm);
// The same, the shift added.
int LOCALER(float shiftHours, const std::string& hhmm);

// Draws the UTC and local clock pair at (row, column) and (row + 1, column).
// How often the clocks are drawn while a loop waits for keys.
inline constexpr double kClockRedrawPeriod = 5;

void CLOCK(Program& program, float offsetHours, const std::string& basis, int row, int column);

}  // namespace talvor
