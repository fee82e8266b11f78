// Signal strength: the raw 0-255 value of the report's last two characters as an S-meter
// reading through the calibration table.
#pragma once

#include <string>

#include "state/s_units.h"

namespace talvor {

// The two 7-character lines of the meter for a raw value.
struct SMeterLines {
  std::string first;
  std::string second;
};
SMeterLines sMeterReading(const SUnitTable& table, int raw);

// The signal level 0-15 of a raw value (1 = S1, 9 = S9, 15 = S9+60 dB), interpolated between
// the rows of the table: what the spectrum plots and the records keep.
float signalLevel(const SUnitTable& table, int raw);

}  // namespace talvor
