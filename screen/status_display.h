// The main status screen: the frame, the decoded settings, the S-meter, the clocks, and
// when they are brought up to date.
#pragma once

#include "core/program.h"

namespace talvor {

// A status refresh followed by the S-meter readout; every command calls it after talking
// to the receiver. False when the operator gave up waiting for the receiver (Esc); the
// display then keeps its last values.
bool refreshDisplay(Program& program);

// The drawing half of DISPR8A: title, frame, labels and the fields of RadioState and of the
// report in the window.
void drawStatusDisplay(Program& program);
// The title, the frame and its labels alone.
void drawStatusFrame(Console& console);

inline constexpr const char* kTitle = "TALVOR Receiver Controller version 1.4";
inline constexpr int kFrameColour = 10;

}  // namespace talvor
