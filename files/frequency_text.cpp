/*
 * Converts between decimal MHz text and a count of 10 Hz steps in integer arithmetic alone, so no
 * floating-point rounding can shift a frequency. Parsing writes its result only on success;
 * formatting splits the count again at 100000 steps to the MHz.
 */
#include "files/frequency_text.h"

#include <cstdio>

namespace talvor {

bool parseMhz(std::string_view text, long& tensOfHz) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // "5." and ".5" both pass; a lone point does not.
  if (whole.empty() && decimals.empty()) return false;
  if (whole.size() > 6) return false;
  long value = 0;
  for (char c : whole) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  // Five decimals are tens of Hz; the sixth rounds them, and the rest must be digits.
  long fraction = 0;
  int rounding = 0;
  for (std::size_t i = 0; i < decimals.size(); ++i) {
    const char c = decimals[i];
    if (c < '0' || c > '9') return false;
    if (i < 5) fraction = fraction * 10 + (c - '0');
    if (i == 5) rounding = c - '0';
  }
  // Short decimals are padded to five places: "5.3305" gives 3305, then 33050, and 533050 in all.
  for (std::size_t i = decimals.size(); i < 5; ++i) fraction *= 10;
  // Rounding up carries into the MHz by itself: "5.999995" gives 500000 + 99999 + 1 = 600000.
  tensOfHz = value * 100000 + fraction + (rounding >= 5 ? 1 : 0);
  return true;
}

std::string mhzField(long tensOfHz) {
  char text[32];
  // The width of 3 pads with blanks, which makes nine characters for anything below 1000 MHz.
  std::snprintf(text, sizeof text, "%3ld.%05ld", tensOfHz / 100000, tensOfHz % 100000);
  return text;
}

std::string mhzSixDecimals(long tensOfHz) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld.%05ld0", tensOfHz / 100000, tensOfHz % 100000);
  return text;
}

}  // namespace talvor
