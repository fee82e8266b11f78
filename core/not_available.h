#pragma once

#include "state/program.h"

namespace talvor {

// A command whose mode is not built yet: "NOT AVAILABLE YET" on row 21 for 2 s; nothing is
// sent to the receiver.
void notAvailableYet(Program& program);

}  // namespace talvor
