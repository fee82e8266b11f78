// Frequencies in whole hertz, read exactly from the receiver's own digits. Every frequency
// that leaves the program as a number for another program (the network control port, the
// sweep record, logs) comes from here: a single-precision value of the same text can be
// 1 Hz off above 16 MHz.
#pragma once

#include <string>
#include <string_view>

namespace talvor {

// The hertz of a decimal text such as " 29.45000" (megahertz) or "7074.00" (kilohertz),
// rounded to the nearest hertz; blanks around the digits are allowed. -1 for anything else.
long long frequencyHzOfDigits(std::string_view digits, bool kilohertz);

// The frequency of a status report: positions 13 to 20, in the unit at position 22 ("k" for
// kilohertz, else megahertz). -1 when the report holds no frequency.
long long reportedFrequencyHz(const std::string& report);

// The tuning command for a frequency in hertz, in the receiver's units, to its 10 Hz, in the
// form the operator's tuning command sends: e.g. "F 29.45" or "F 7074.5".
std::string tuningCodeForHz(long long hz, bool kilohertz);

}  // namespace talvor
