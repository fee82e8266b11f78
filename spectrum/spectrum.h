// The spectrum display: the receiver sweeps a band with its own A-B scan while the program
// plots signal strength against frequency.
#pragma once

#include "state/program.h"

namespace talvor {

// One visit, from the instructions and the first form until E (or Q at the first form).
void SPECTRUM(Program& program);

// The command loop's SPECTRUM command: the visit, then the status screen again.
void spectrumCommand(Program& program);

}  // namespace talvor
