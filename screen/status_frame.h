// The drawing of the main status screen: its frame and the decoded settings.
#pragma once

#include "console/console.h"
#include "state/program.h"

namespace talvor {

// The drawing half of DISPR8A: title, frame, labels and the fields of RadioState and of the
// report in the window.
void drawStatusDisplay(Program& program);
// The title, the frame and its labels alone.
void drawStatusFrame(Console& console);

inline constexpr const char* kTitle = "TALVOR Receiver Controller version 1.4";
inline constexpr int kFrameColour = 10;

}  // namespace talvor
