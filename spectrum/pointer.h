// The spectrum pointer: a column of short white dashes across the S-meter scale at the
// receiver's frequency.
#pragma once

#include <string>

#include "spectrum/spectrum_state.h"
#include "state/program.h"

namespace talvor {

// Erases the old pointer, then: for a key other than "F" slews `frequency` by the slew step
// within the band and tunes there (shown at (row, column) when `show` is 1); for "F" stands at
// `frequency` limited to the band without tuning. The pointer frequency becomes `frequency`.
void POINTER(Program& program, SpectrumState& state, int show, const std::string& key,
             float& frequency, int row, int column);

}  // namespace talvor
