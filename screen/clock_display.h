// The UTC and local clock pair of the status screen. CLOCK itself is declared in
// screen/periodic.h with the rest of the waiting-time work.
#pragma once

#include <string>

namespace talvor {

// The PC time "hhmm" less the shift in hours (fractions of an hour as minutes), as the
// number hh * 100 + mm within one day.
int UTCER(float shiftHours, const std::string& hhmm);
// The same, the shift added.
int LOCALER(float shiftHours, const std::string& hhmm);

}  // namespace talvor
