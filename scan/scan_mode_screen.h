// What the scan command mode shows below the status display: the A-B limits line, its prompt
// and its command summary.
#pragma once

#include "state/program.h"

namespace talvor {

void drawScanModeScreen(Program& program);

}  // namespace talvor
