/*
 * Turns a decimal frequency text into whole hertz with integers alone: digits before the point
 * build a count of units, digits after it add ever smaller places down to 1 Hz. `hertz` is written
 * only on success.
 */
#include "text/hertz_text.h"

namespace talvor {

bool decimalHertz(std::string_view text, long long hertzPerUnit, long long& hertz) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  long long whole = 0;
  long long fraction = 0;  // in hertz
  long long place = hertzPerUnit;
  bool point = false;
  bool digits = false;
  bool roundUp = false;
  bool past = false;  // the first digit finer than 1 Hz has been seen
  for (char c : text) {
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return false;
    digits = true;
    const int digit = c - '0';
    if (!point) {
      if (whole > 100000000) return false;  // far beyond any receiver
      whole = whole * 10 + digit;
    } else if (place >= 10) {
      // With 1000 hertz per unit, "7050.5" gives whole 7050, then place 100 and fraction 500, so
      // 7050500.
      place /= 10;
      fraction += digit * place;
    } else if (!past) {
      past = true;
      roundUp = digit >= 5;
    }
  }
  if (!digits) return false;
  hertz = whole * hertzPerUnit + fraction + (roundUp ? 1 : 0);
  return true;
}

}  // namespace talvor
