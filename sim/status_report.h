// The 35-character status report sent in answer to "RA".
#pragma once

#include <string>

#include "sim/radio_state.h"

namespace sim {

// The five status digits, each '0' plus its value.
std::string statusDigits(const Settings& settings, bool scanning, bool vfoA);

std::string statusReport(const RadioState& radio, bool scanning, int signal);

// Two upper-case hexadecimal digits.
std::string hexByte(int value);

}  // namespace sim
