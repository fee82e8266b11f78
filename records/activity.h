// The scan log as a picture: one line an entry (its frequency and name), time across, each
// dwell a cell in the colour of its S level; entries never heard above S3 greyed.
#pragma once

#include <vector>

#include "records/picture.h"
#include "records/scan_log_file.h"

namespace talvor {

// An entry counts as heard when some dwell on it read more than this.
inline constexpr float kHeardAbove = 3;

struct ActivityEntry {
  long long hertz = 0;
  std::string name;
  float loudest = -1;  // -1 when no dwell took a reading
  bool heard() const { return loudest > kHeardAbove; }
};

// The entries of the dwells, by frequency and then name.
std::vector<ActivityEntry> activityEntries(const std::vector<LoggedDwell>& dwells);

// Where the cells of the chart stand, for those that look at its pixels.
struct ActivityLayout {
  int left = 0;
  int top = 0;
  int plotWidth = 0;
  int lineHeight = 0;  // pixels an entry
};

Picture drawActivity(const std::vector<LoggedDwell>& dwells, ActivityLayout* layout = nullptr);

}  // namespace talvor
