#pragma once

#include <string>

#include "core/command_line.h"
#include "state/program.h"

namespace talvor {

// A fault that ends the program before it can work, with one line for the operator.
struct FatalError {
  std::string message;
};

// Reads TALVOR.CFG (or takes the defaults) into the options; a `port` that is not "" stands
// in for the file's first item.
void readConfiguration(FileStore& files, RuntimeOptions& options, const std::string& port = "");

// Tables, configuration, calibration, the serial port, the graphics screen, the options
// summary and the start values; throws DisplayUnavailable when no window can open (before
// the port is touched) and FatalError when the port cannot be used.
void startUp(Program& program, const TalvorCommandLine& line = {});

// The summary of the options in force, rows 23 to 27.
void showOptionsSummary(Program& program);

}  // namespace talvor
