// Signal strength: the raw 0-255 value of the report's last two characters as an S-meter
// reading through the calibration table.
#pragma once

#include <string>

#include "core/program.h"

namespace talvor {

// The built-in calibration, then the pairs of "SUNITS.R8A" over its first rows when the file
// exists (pairs past the 15th are ignored).
void loadSUnitTable(SUnitTable& table);

// The two 7-character lines of the meter for a raw value.
struct SMeterLines {
  std::string first;
  std::string second;
};
SMeterLines sMeterReading(const SUnitTable& table, int raw);

// Converts the report's last two characters and draws the readout; mode "RSSS" also shows
// the raw value.
void SUNITS(Program& program, const std::string& reportText, const std::string& mode);
// Removes the readout and its frame.
void BLANKSUN(Program& program);
// Removes the readout; the frame stays.
void CLRMETER(Program& program);

// The commands beginning "SIG", and "RSS" and "RSSS" (program.loop.commandText): asks for
// the signal and shows it, for "RSSS" with the raw value for 10 s.
void signalStrengthCommand(Program& program);

}  // namespace talvor
