/*
 * Walks the text once, cuts each run of digits into numbers and keeps those below count. Order and
 * duplicates stay as sent, and whether a channel is stored is left to the scan.
 */
#include "sim/scan_list.h"

namespace sim {

std::vector<int> scanListChannels(std::string_view list, int count) {
  std::vector<int> channels;
  std::size_t i = 0;
  while (i < list.size()) {
    if (list[i] < '0' || list[i] > '9') {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < list.size() && list[end] >= '0' && list[end] <= '9') ++end;
    const std::size_t length = end - i;
    // Other runs are one number each, when short enough to be one.
    const std::size_t width = length > 3 && length % 3 == 0 ? 3 : length;
    // Runs too long for one number are skipped whole, which also keeps `number` from overflowing.
    for (std::size_t p = i; width <= 6 && p + width <= end; p += width) {
      int number = 0;
      for (std::size_t k = p; k < p + width; ++k) number = number * 10 + (list[k] - '0');
      if (number < count) channels.push_back(number);
    }
    i = end;
  }
  return channels;
}

}  // namespace sim
