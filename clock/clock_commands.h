// The dispatcher's entries into the clock and timer commands, each declared beside its
// routine; each does the whole action of its command, refresh included.
#pragma once

#include "clock/set_time.h"
#include "clock/time_commands.h"
#include "clock/timers.h"
