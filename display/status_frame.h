// The drawing of the main status screen: its frame and the decoded settings.
#pragma once

#include "console/console.h"
#include "state/program.h"
#include "state/radio_state.h"

namespace talvor {

// The drawing half of DISPR8A: title, frame, labels and the fields of RadioState and of the
// decoded report; while a scan owns rows 11 and 13 its label and the channel name are left.
void drawStatusDisplay(Console& console, const RadioState& radio, const StatusReport& report,
                       bool scanOwnsRows);
// The status display and the window's title from the report just decoded.
void drawDecodedReport(Program& program);
// The title, the frame and its labels alone.
void drawStatusFrame(Console& console);

inline constexpr const char* kTitle = "TALVOR Receiver Controller version 1.4";
inline constexpr int kFrameColour = 10;

}  // namespace talvor
