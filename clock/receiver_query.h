// One exchange with the receiver for the clock and timer commands: the command, the settle
// time, and its answer in the command loop's reply text.
#pragma once

#include <string>

#include "state/program.h"

namespace talvor {

// Sends `command`, waits 0.15 s and replaces replyText with what has arrived ("" for nothing).
void queryReceiver(Program& program, const std::string& command);

}  // namespace talvor
