// The title of the window and of the terminal: what the receiver is on, so that a taskbar or
// a window list shows it.
#pragma once

#include <string>

#include "state/program.h"

namespace talvor {

// "TALVOR 9580.00 kHz AM" from the last report, as the status screen writes the frequency.
std::string frequencyTitle(const Program& program);

// Gives the screen host that title; called after each report is decoded.
void showFrequencyInTitle(Program& program);

}  // namespace talvor
