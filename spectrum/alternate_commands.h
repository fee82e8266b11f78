// Receiver commands typed at the spectrum's "COMMAND>" prompt (key C): the three-page list,
// the translation table and its two special commands.
#pragma once

#include <string>

#include "spectrum/spectrum_state.h"
#include "state/program.h"

namespace talvor {

// Writes one page (1 to 3; 0 counts as 1) of the command list on rows 23 to 28.
void SPALTCMD(Console& console, int page);

enum class AlternateCommand { Receiver, None, RefreshPeriod, ClockExchange, Unrecognized };

// Translates a typed line (upper-cased): Receiver with the command in `receiverCommand`;
// None for a line that sends nothing ("SIG", "RSS"); the two special commands; or
// Unrecognized.
AlternateCommand MSG1(const std::string& line, std::string& receiverCommand);

// The REFRESH / RRATE command: sets the refresh period and shows it at row 28.
void spectrumRefreshRate(Program& program, const std::string& line);
// A TL / TU query or setting; queries show the receiver's answer at row 28 for 3 s.
void spectrumClockExchange(Program& program, const std::string& line);

// The command mode of key C: one command, then back to the pointer mode.
void alternateCommandMode(Program& program, SpectrumState& state);

}  // namespace talvor
