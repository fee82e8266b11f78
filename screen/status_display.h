// The main status screen brought up to date: the refresh, the S-meter, the clocks.
#pragma once

#include "display/status_frame.h"
#include "screen/s_meter_display.h"
#include "screen/status_refresh.h"
#include "state/program.h"

namespace talvor {

// A status refresh followed by the S-meter readout; every command calls it after talking
// to the receiver. False when the operator gave up waiting for the receiver (Esc); the
// display then keeps its last values.
bool refreshDisplay(Program& program);

// refreshDisplay on a cleared screen: the whole status screen drawn anew, as after a mode
// that used the screen for itself.
bool redrawStatusScreen(Program& program);

}  // namespace talvor
