// What a channel file may hold as a channel number.
#pragma once

#include <string_view>

namespace talvor {

// Digits alone, 0 to 999 ("005" is channel 5): anything else in the field would reach the
// receiver with the number.
inline bool isChannelNumber(std::string_view text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  const std::size_t first = text.find_first_not_of('0');
  return first == std::string_view::npos || text.size() - first <= 3;
}

}  // namespace talvor
