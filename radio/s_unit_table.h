// The S-meter calibration: raw signal values and their S-unit labels.
#pragma once

#include "platform/file_store.h"
#include "state/s_units.h"

namespace talvor {

// The built-in calibration, then the pairs of "SUNITS.R8A" over its first rows when the file
// exists (pairs past the 15th are ignored).
void loadSUnitTable(FileStore& files, SUnitTable& table);

}  // namespace talvor
