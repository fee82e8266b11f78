// talvor-files on-air: the broadcasts of an EiBi schedule on the air at a moment, as a
// frequency list for SCAN FREQ SPECIAL.
#pragma once

#include <string>

#include "tools/files_command.h"

namespace talvor::files {

int onAirCommand(const Call& call);
std::string onAirHelp();

}  // namespace talvor::files
