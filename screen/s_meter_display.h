// The S-meter readout of the status screen, and the signal strength commands.
#pragma once

#include <string>

#include "state/program.h"

namespace talvor {

// Converts the report's last two characters and draws the readout; mode "RSSS" also shows
// the raw value.
void SUNITS(Program& program, const std::string& reportText, const std::string& mode);
// Removes the readout and its frame.
void BLANKSUN(Program& program);
// Removes the readout; the frame stays.
void CLRMETER(Program& program);

// The commands beginning "SIG", and "RSS" and "RSSS" (program.loop.commandText): asks for
// the signal and shows it, for "RSSS" with the raw value for 10 s.
void signalStrengthCommand(Program& program);

}  // namespace talvor
