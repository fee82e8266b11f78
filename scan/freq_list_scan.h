// SCAN FREQ SPECIAL: the program steps the receiver through a list of frequencies from a
// file, a delay on each, round and round, paused, steered and searched by single keys.
#pragma once

#include "scan/list_scan_form.h"
#include "state/program.h"

namespace talvor {

// The run screen: the parameter line on row 20 and the key summary on rows 24 to 28.
void SCRNFR(Program& program, const ListScanAnswers& answers);

// The command: form and preparation, then the scan until "E".
void SCANFREQ(Program& program);

}  // namespace talvor
