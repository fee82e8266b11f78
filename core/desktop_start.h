// The start from the desktop menu (talvor --desktop): TALVOR works in a folder of the user's
// own and, the first time, leaves a TALVOR.CFG there to be edited.
#pragma once

#include <string>

namespace talvor {

// A TALVOR.CFG that names `port`, the UTC offset, the R8B model (an R8A says so at start and
// is taken as one) and a PC clock on local time, with a note on what to check.
std::string startingConfiguration(const std::string& port, double utcOffsetHours);

// Makes the user's TALVOR folder (its path in `folder`) and writes a starting TALVOR.CFG there
// when it has none, naming the first adapter of /dev/serial/by-id, else /dev/ttyUSB0. False
// with the reason in `error`.
bool prepareDesktopStart(std::string& folder, std::string& error);

}  // namespace talvor
