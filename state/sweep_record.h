// Where the spectrum display keeps its sweep record, when it keeps one.
#pragma once

#include <string>

namespace talvor {

struct SweepRecord {
  std::string directory;  // "" when no sweep record is kept
};

}  // namespace talvor
