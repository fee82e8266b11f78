// Waits counted in the 18.2 Hz system tick rather than in elapsed seconds.
#pragma once

#include "platform/clock.h"

namespace talvor {

// The longest wait the tick count covers; a longer one returns at once.
inline constexpr double kTickWaitLimit = 3600;

// floor(seconds * 18.2) tick changes, counted in 16 bits (at most 32767); nothing below one
// tick or from kTickWaitLimit on.
void waitTicks(Clock& clock, double seconds);

}  // namespace talvor
