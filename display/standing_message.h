// A message left on the status screen when a command ends, kept there until the next command
// even when the screen is redrawn under it (a device that comes back, its notice blanked).
#pragma once

#include <string>

#include "state/program.h"

namespace talvor {

void showStandingMessage(Program& program, int row, int column, const std::string& text);
// Draws the standing message again, if there is one; the cursor stays where it was.
void redrawStandingMessage(Program& program);
// The next command has begun: the message is no longer kept.
void forgetStandingMessage(Program& program);

}  // namespace talvor
