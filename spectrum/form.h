// The SPECTRUM SCAN DATA form: units, band limits, resolution, number of scans and slew step.
#pragma once

#include <string>

#include "spectrum/spectrum_state.h"
#include "state/program.h"

namespace talvor {

// Runs the form; "Y" when it was confirmed, "Q" when it was quit (every value as before).
std::string SPCDATA(Program& program, SpectrumState& state);

}  // namespace talvor
