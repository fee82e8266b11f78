// The SCAN DATA form: scan type and mode, and for A-B scans the resolution, the units and the
// two limits, programmed into the receiver once the operator confirms them.
#pragma once

#include <string>

#include "state/program.h"

namespace talvor {

// `entryKind` "INIT" asks everything and offers Q<uit>, which restores every setting the form
// changed; "S3" is an A-B scan and asks only its resolution, units and limits. `answer` is the
// confirmation that ended the form: "Y" or "Q".
void SCANDATA(Program& program, const std::string& entryKind, std::string& answer);

// The stored limits brought into the range of `units` (the first use gets the whole band).
void correctScanLimits(ScanSettings& scan, const std::string& units);

}  // namespace talvor
