// The scan list of "SL": kept as sent, read as channel numbers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sim {

// Channel numbers are runs of digits; anything else separates them, and a run of six, nine,
// ... digits is read three at a time ("SL001002,7 12" lists 1, 2, 7 and 12). Numbers outside
// the memory (0 to count - 1) are left out.
std::vector<int> scanListChannels(std::string_view list, int count);

}  // namespace sim
