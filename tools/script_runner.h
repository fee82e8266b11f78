// Runs the whole program from a script on virtual time (see the README for the commands).
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "core/command_line.h"

namespace talvor::runner {

// Runs the script against the program in the current directory; the exit status: 0 when the
// script ran to its end, 1 when an expect failed, 2 for a line not understood or when the
// program itself failed.
int runScript(std::istream& script, std::ostream& out, std::ostream& err);

// What the options of talvor-script add to a run.
struct RunOptions {
  std::string tracePath;        // the byte trace, appended to; "" for none
  std::string sweepsDirectory;  // where the program keeps its sweep record; "" for none
  std::string logDirectory;     // where the program keeps its scan log; "" for none
  RecordingOptions recording;   // --record and its options
  bool follow = false;          // the program's --follow
};
int runScript(std::istream& script, std::ostream& out, std::ostream& err,
              const RunOptions& options);

}  // namespace talvor::runner
