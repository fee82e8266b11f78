// The schedule's work file: built from the operator's schedule file, read one record at a
// time while the schedule runs.
#pragma once

#include <string>

#include "clock/schedule_record.h"
#include "state/program.h"

namespace talvor {

// The work file's bytes for the text of a schedule file: one record for every line PARSER3
// accepts, in order. Lines end at CR LF, LF or a CR alone.
std::string scheduleWorkBytes(const std::string& sourceText);

// Removes the old work file, asks for the schedule file's name at row 21 and builds the work
// file from it. `fileName` is the name as typed ("" when none was). No work file is left when
// there was no name, no such file, or no accepted line; true for the last: the file was read
// and holds no valid entry.
bool INSCHED(Program& program, std::string& fileName);

// Record `entry` (from 1) of the work file as the schedule reads it (readBackForModel); all
// blanks when it cannot be read.
void GETREC(FileStore& files, const std::string& model, int entry, ScheduleRecord& record);

// The number of records in the work file; 0 when there is none.
int scheduleEntryCount(FileStore& files);

}  // namespace talvor
