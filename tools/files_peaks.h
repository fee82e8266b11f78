// talvor-files peaks: the peaks of every sweep of the sweep record as text, with the stations
// of a schedule on the air there.
#pragma once

#include <string>

#include "tools/files_command.h"

namespace talvor::files {

int peaksCommand(const Call& call);
std::string peaksHelp();

}  // namespace talvor::files
