// The prompt for a channel name.
#pragma once

#include <string>

#include "state/program.h"

namespace talvor {

// Asks for the name at row 21 ("CHANNEL NAME>"), clears the prompt and gives the code.
std::string askChannelName(Program& program);

}  // namespace talvor
