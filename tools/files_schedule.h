// talvor-files schedule: one station's broadcasts through a day, from an EiBi schedule, as
// the lines SCHEDULE runs.
#pragma once

#include <string>

#include "tools/files_command.h"

namespace talvor::files {

int scheduleCommand(const Call& call);
std::string scheduleHelp();

}  // namespace talvor::files
