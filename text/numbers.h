// The one way numbers become text and back, for the screen, the data files and the receiver
// alike. Every real value of the program is single precision.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace talvor {

// " 7.1", " .5", "-2", " 1E+07", " 1.234568E+07": 7 significant digits, trailing zeros
// dropped, a blank before non-negative values.
std::string numberToText(float value);

// Blanks, tabs, CR and LF are ignored wherever they stand; a sign, digits with at most one
// point and an exponent ("E" or "D") are read up to the first other character; 0 without digits.
float textToNumber(std::string_view text);

// To the nearest integer, halves to the even neighbour; clamped to the 16-bit range.
std::int16_t roundToInt(double value);

// The value formatted by a print mask: "&", "\  \" text fields, and numeric masks such as
// "###", "+##.##", "#####.##" (too wide: the full value after "%").
std::string formatMask(const std::string& mask, const std::string& text);
std::string formatMask(const std::string& mask, double value);

// A frequency text (as numberToText gives it) in a 9-character field with the point at
// position 4 (units "M", five decimals) or 7 (units "K", two decimals); `unitsLabel` becomes
// "k" for "K", otherwise the units text. `numberText` may be changed in place (" ." -> "0.").
// A text that cannot stand there (too long, exponent form) is shown right-aligned as it is,
// or as "*********" when longer than the field.
void FRSDISP(const std::string& units, std::string& numberText, std::string& displayText,
             std::string& unitsLabel);

}  // namespace talvor
