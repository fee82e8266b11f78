// The work done while the program waits for keys: the clock every 5 s, the status display
// every refreshPeriod seconds.
#pragma once

#include <string>

#include "display/clock_display.h"
#include "state/program.h"

namespace talvor {

// One pass of the periodic step; `lastRefresh` is the elapsed time of the last periodic
// refresh, kept by the caller.
void periodicStep(Program& program, double& lastRefresh);

// Seconds until periodicStep has work again (the clock, the refresh, a look for a device that
// has gone), for a loop that sleeps between its passes.
double untilPeriodicWork(Program& program, double lastRefresh);

// The period of the status refresh at the prompt: the operator's, or shorter while a network
// client must see the receiver's own changes, or while --follow has the display follow the
// knob.
double refreshPeriodOf(const DisplayState& display);

// Status refresh without clock or meter when `period` seconds have passed since `lastTime`.
void REFONLY(Program& program, double& lastTime, double period);

// The REFRESH and RRATE commands.
void setRefreshRate(Program& program, const std::string& commandText);

}  // namespace talvor
