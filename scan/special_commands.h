// The dispatcher's entries into the program-driven scans; each does the whole command,
// the refresh afterwards included.
#pragma once

#include "state/program.h"

namespace talvor {

// SCAN A-B SPECIAL / SCNAB.
void abSpecialCommand(Program& program);
// SCAN FREQ SPECIAL / SCNF.
void freqSpecialCommand(Program& program);
// SCAN LIST SPECIAL / SCNL.
void listSpecialCommand(Program& program);

}  // namespace talvor
