// Asking the receiver for its status report until one comes, and drawing what it says.
#pragma once

#include "state/program.h"

namespace talvor {

// Empties the report window and repeats REPRT until a valid report is in it. After 3 s
// without one it says so on row 21 and lets Esc give up: then it returns false, the window
// holds the last valid report again and the display keeps its last values. With
// `report.giveUpAfter` set it gives up by itself after that long, without the message.
bool REFRESH(Program& program);
// One attempt: take waiting bytes, then either ask for a report or decode and draw it.
void REPRT(Program& program);
// Decodes the report in the window into RadioState, then draws the status display.
void DISPR8A(Program& program);

inline constexpr const char* kNoResponseMessage =
    "NO RESPONSE FROM RADIO- PRESS <ESC> TO STOP WAITING";
// Under the no-response message at COMMAND> and during the wake-up, after "CHECK " and the
// device: what the receiver needs to answer.
inline constexpr const char* kLinkHintNeeds = ": POWER, CABLE, 9600 BIT/S 8N1 WITH RTS/CTS";
// How long a refresh asks before it tells the operator.
inline constexpr double kNoResponseAfter = 3.0;

}  // namespace talvor
