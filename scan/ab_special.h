// SCAN A-B SPECIAL: the program sweeps the receiver itself from a lower to an upper limit,
// step by step, turning round at each end, paused and steered by single keys.
#pragma once

#include <string>

#include "scan/ab_special_form.h"
#include "state/program.h"

namespace talvor {

// The run screen: the parameter line on row 20 and the key summary on rows 24 to 28.
void SCRNAB(Program& program, const std::string& units, const ABSpecialSettings& settings);

// Keeps Enter, blank, "E", "R", "U", "D", "C" and "F"; any other key becomes "".
std::string TESTAB(const std::string& key);

// The command: form, then the sweep until "E".
void SCANAB(Program& program);

}  // namespace talvor
