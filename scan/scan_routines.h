// Routines every scan and the spectrum display share: tuning to a frequency text, stopping
// the receiver's scan, programming the A-B limits and selecting A-B carrier scanning.
#pragma once

#include <string>

#include "radio/controls.h"
#include "state/program.h"

namespace talvor {

// Tunes the receiver to `frequencyText` (as numberToText gives it) in `units`; at most five
// decimals (MHz) or two (kHz) are sent. `unitsLabel` becomes the formatter's label ("M" or
// "k"). With `show` 1 the frequency is written at (row, column) as "nn.nnnnn MHz".
void FRQABOUT(Program& program, std::string frequencyText, const std::string& units,
              std::string& unitsLabel, int show, int row, int column);

// Stops the receiver's scan firmly: "SCF" three times, 0.33 s apart.
void STOPIT(Program& program);

// Programs limits A and B and the resolution into the receiver.
void RESSET(Program& program, const std::string& resolutionCode, float lowerLimit, float upperLimit,
            const std::string& units, std::string& unitsLabel);

// Selects A-B scanning with carrier mode.
void SETSCAN(Program& program);

}  // namespace talvor
