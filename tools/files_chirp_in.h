// talvor-files chirp-in: memory channels from the generic CSV into a channel file STORE MEM
// loads.
#pragma once

#include <string>

#include "tools/files_command.h"

namespace talvor::files {

int chirpInCommand(const Call& call);
std::string chirpInHelp();

}  // namespace talvor::files
