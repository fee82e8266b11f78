// SCAN LIST SPECIAL: the program steps the receiver through a channel list file, setting every
// entry's frequency and settings as a whole, a delay on each, paused, steered and searched by
// single keys.
#pragma once

#include "scan/list_scan_form.h"
#include "scan/work_file.h"
#include "state/program.h"

namespace talvor {

// The form; then appends, sorts and writes the work file.
void INSCLIST(Program& program, ListScanAnswers& answers, WorkFile& workFile);

// The run screen.
void SCNLCMDS(Program& program, const ListScanAnswers& answers);

// Reverses the direction and moves one entry that way.
void RECADJ(int& direction, long& record, long count);

// The command: form and preparation, then the scan until "E".
void SCANLIST(Program& program);

}  // namespace talvor
