// The order the file sorts of the program reach. Each of their passes reads the file once,
// carries the largest key so far forward past every smaller one and, where two equal keys
// meet, drops the earlier; passes repeat until one moves nothing. The result of all those
// passes is computed here in one go: ascending keys, of equal keys the last, with the number
// of passes it would have taken.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace talvor {

struct PassSortOrder {
  std::vector<std::uint32_t> kept;  // indexes into the keys, in their final order
  long passes = 0;                  // the last one finds nothing to move; 0 for no keys
};

PassSortOrder passSortOrder(const std::vector<float>& keys);

}  // namespace talvor
