/*
 * Reads a number in one pass, where a blank after a digit closes it, so "1 2" fails, and the limit
 * of four digits rules out overflow.
 */
#include "sim/command_text.h"

namespace sim {

std::optional<int> readWholeNumber(std::string_view text) {
  int value = 0;
  int digits = 0;
  bool ended = false;
  for (char c : text) {
    if (c == ' ') {
      ended = digits > 0;
      continue;
    }
    if (c < '0' || c > '9' || ended || ++digits > 4) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (digits == 0) return std::nullopt;
  return value;
}

}  // namespace sim
