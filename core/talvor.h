// The whole program on one machine.
#pragma once

#include "core/command_line.h"
#include "platform/machine.h"

namespace talvor {

// Runs the program on the given machine until END, EXIT or POWER OFF; the exit status.
int runTalvor(Machine& machine, const TalvorCommandLine& line = {});

}  // namespace talvor
