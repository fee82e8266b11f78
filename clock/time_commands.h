// The receiver clock commands.
#pragma once

#include "state/program.h"

namespace talvor {

// TL, TL?, TLhhmmss, TU, TU?, TUhhmmss.
void TIMECMD(Program& program);

}  // namespace talvor
