// The receiver timer commands.
#pragma once

#include "state/program.h"

namespace talvor {

// T1O, T1F, T2O, T2F with their settings and "?" forms.
void timerTimeCommand(Program& program);

// TIMER 1 / TIMER 2 (at most 8 characters): the on/off pair of one timer.
void timerPairQuery(Program& program);

}  // namespace talvor
