#pragma once

#include <string>

#include "state/program.h"

namespace talvor {

// A fault that ends the program before it can work, with one line for the operator.
struct FatalError {
  std::string message;
};

// Reads TALVOR.CFG (or takes the defaults) into the options.
void readConfiguration(RuntimeOptions& options);

// Tables, configuration, calibration, the serial port, the graphics screen, the options
// summary and the start values; throws FatalError when the port cannot be used.
void startUp(Program& program);

// The summary of the options in force, rows 23 to 27.
void showOptionsSummary(Program& program);

}  // namespace talvor
