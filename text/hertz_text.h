// A frequency written in decimal (" 7.10000" MHz, "7050.5" kHz) as a whole number of hertz,
// read digit by digit so that no binary fraction ever rounds it.
#pragma once

#include <string_view>

namespace talvor {

// `hertzPerUnit` is 1000 for kHz, 1000000 for MHz. Blanks around the number are allowed;
// digits finer than 1 Hz are rounded half up. False for an empty, negative or malformed text.
bool decimalHertz(std::string_view text, long long hertzPerUnit, long long& hertz);

}  // namespace talvor
