// talvor-files waterfall: the sweep record of a band as a heat map (--png) and as traces of
// its peak-hold, average and minimum (--traces), the stations of a schedule named at peaks.
#pragma once

#include <string>

#include "tools/files_command.h"

namespace talvor::files {

int waterfallCommand(const Call& call);
std::string waterfallHelp();

}  // namespace talvor::files
