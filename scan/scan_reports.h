// The receiver's own reports while it scans: decoding and showing them, and clearing the
// fields a new report is about to replace.
#pragma once

#include <string>

#include "state/program.h"

namespace talvor {

// Handles the receiver text collected in the scan command mode: an "Error" answer (a LIST
// scan without a list) is shown for 3 s and stops everything; a status report is shown and
// sets the flags from its scan state word; anything else is ignored.
void PARSCAN(Program& program, std::string& receiverText, bool& scanning, bool& awaitingReport,
             std::string& scanStateWord);

// Decodes and shows a status report as the status display does, but always with the scan
// state word, the frequency, the name and the channel fields; `scanStateWord` is "SCAN" while
// the receiver scans.
void DISPSCAN(Program& program, const std::string& receiverText, std::string& scanStateWord);

// A report begins to arrive: the meter and the frequency fields are blanked until it is in.
void RESUABTM(Program& program, bool& awaitingReport);

inline constexpr const char* kScanPrompt = "*SCAN* COMMAND>";

// Row 22 with the scan prompt alone.
void showScanPrompt(Program& program);

}  // namespace talvor
