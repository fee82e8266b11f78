// The dispatcher's entries into the clock and timer commands; each does the whole action of
// its command, refresh included.
#pragma once

#include "state/program.h"

namespace talvor {

// TL, TL?, TLhhmmss, TU, TU?, TUhhmmss.
void TIMECMD(Program& program);
// SET TIME / TIME: the time setting screen, then the full redraw.
void SETTIME(Program& program);
// T1O, T1F, T2O, T2F with their settings and "?" forms.
void timerTimeCommand(Program& program);
// TIMER 1 / TIMER 2 (at most 8 characters): the on/off pair of one timer.
void timerPairQuery(Program& program);

}  // namespace talvor
