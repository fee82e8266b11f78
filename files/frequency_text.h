// Frequencies between outside files and TALVOR's, held exactly as whole tens of Hz: the
// receiver's step, and the finest either side writes.
#pragma once

#include <string>
#include <string_view>

namespace talvor {

// "5.3305", "14.230000" (MHz, any number of decimals) to the nearest 10 Hz; false for text
// that is no plain decimal number.
bool parseMhz(std::string_view text, long& tensOfHz);

// The 9-character MHz field of TALVOR's channel and schedule lines: "  5.33050".
std::string mhzField(long tensOfHz);

// MHz with six decimals, as the generic CSV writes it: "5.330500".
std::string mhzSixDecimals(long tensOfHz);

}  // namespace talvor
