// talvor-files activity: the scan log as a picture, entries down and time across.
#pragma once

#include <string>

#include "tools/files_command.h"

namespace talvor::files {

int activityCommand(const Call& call);
std::string activityHelp();

}  // namespace talvor::files
