#pragma once

#include "state/program.h"

namespace talvor {

// The COMMAND> loop; returns when the program is to end.
void commandLoop(Program& program);

}  // namespace talvor
