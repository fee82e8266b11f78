// The scan command mode: "*SCAN* COMMAND>" starts, steers and stops the receiver's own scan
// while the status screen follows its reports.
#pragma once

#include "state/program.h"

namespace talvor {

// Runs until END or EXIT; the receiver is then told "SCF", "R", "OF" and "LF".
void SCANMODE(Program& program);

// After "SCO" the mode waits this long for the receiver's first output.
inline constexpr double kScanStartAnswerLimit = 3.0;
inline constexpr const char* kNoScanAnswerMessage = "NO ANSWER FROM RADIO- SCAN NOT STARTED";
// On row 21 while the idle status refresh gets no report.
inline constexpr const char* kNoRefreshAnswerMessage = "NO ANSWER FROM RADIO";

}  // namespace talvor
