/*
 * Pairs S-level labels with raw signal levels in fifteen rows.
 */
#pragma once

#include <array>
#include <string>

namespace talvor {

struct SUnitRow {
  std::string label;
  float raw = 0;
};

using SUnitTable = std::array<SUnitRow, 15>;

}  // namespace talvor
