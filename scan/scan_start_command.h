// "SCAN", "SCAN START" and "SCO" at COMMAND>: the SCAN DATA form, then the scan command mode.
#pragma once

#include "state/program.h"

namespace talvor {

void scanStartCommand(Program& program);

}  // namespace talvor
