// The S-meter calibration: raw signal values and their S-unit labels.
#pragma once

#include "state/s_units.h"

namespace talvor {

// The built-in calibration, then the pairs of "SUNITS.R8A" over its first rows when the file
// exists (pairs past the 15th are ignored).
void loadSUnitTable(SUnitTable& table);

}  // namespace talvor
