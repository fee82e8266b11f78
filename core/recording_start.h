// What the programs do with --record and its options before they start.
#pragma once

#include <ostream>
#include <string>

#include "core/command_line.h"
#include "state/recording.h"

namespace talvor {

// Checks the format and the rate and readies the folder: made when missing (said in one line
// on `err`), and one line on `err` when it has room for less than an hour at the format.
// False, with one line on `err`, when the recording cannot go ahead. `program` starts the
// lines ("talvor").
bool prepareRecording(const std::string& program, const RecordingOptions& options,
                      std::ostream& err);

// The checked options into the run's record.
void applyRecordingOptions(const RecordingOptions& options, RecordingState& recording);

}  // namespace talvor
