// The preparation of SCAN FREQ SPECIAL: the form, the units of the list, the append, the sort
// and the work file.
#pragma once

#include <string>

#include "scan/list_scan_form.h"
#include "scan/work_file.h"
#include "state/program.h"

namespace talvor {

extern const ListScanFormTexts kFreqListFormTexts;

// Asks "USE kHz OR MHz" until the answer is "K" or "M".
void ASKHZ(Program& program, std::string& units);

// The form; then appends, sorts and writes the work file. `units` becomes the list's units.
// The work file stays unwritten when the operator quits, gives no scan file, or the append
// file names no units.
void INSCFREQ(Program& program, ListScanAnswers& answers, std::string& units, WorkFile& workFile);

}  // namespace talvor
