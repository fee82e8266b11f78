/*
 * Decides once, from the sweeps of a band, how frequencies map to picture columns, and then
 * applies that to each sweep. If one column a point fits the limit, the columns stand at the
 * sweeps' own spacing; otherwise the band is stretched over the allowed number. A spacing of 0
 * marks the second case for both directions of the mapping.
 */
#include "records/band_columns.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace talvor {

BandColumns::BandColumns(const std::vector<RecordedSweep>& sweeps, const Band& band, int most)
    : band_(band) {
  // The most common spacing of neighbouring points; sweeps of one band share it.
  std::map<long long, long> spacings;
  for (const RecordedSweep& sweep : sweeps)
    for (std::size_t i = 1; i < sweep.points.size(); ++i)
      ++spacings[sweep.points[i].hertz - sweep.points[i - 1].hertz];
  long best = 0;
  for (const auto& [spacing, seen] : spacings) {
    // The map runs from the smallest spacing up, so a tie goes to the finer one. Spacings of zero
    // or less, from repeated or unordered points, are passed over.
    if (seen > best && spacing > 0) {
      best = seen;
      spacing_ = spacing;
    }
  }
  const long long width = band.high - band.low;
  // Both band edges get a column: 200000 Hz at 5000 Hz makes 41.
  if (spacing_ > 0 && width / spacing_ + 1 <= most) {
    count_ = static_cast<int>(width / spacing_ + 1);
  } else {
    spacing_ = 0;
    count_ = std::max(1, most);
  }
}

int BandColumns::columnOf(long long hertz) const {
  const long long offset = hertz - band_.low;
  long long column = 0;
  if (spacing_ > 0) {
    // Half a spacing is added to round to the nearest column: at 5000 Hz, an offset of 7400 gives
    // 1 and 7500 gives 2.
    column = (offset + spacing_ / 2) / spacing_;
  } else if (band_.high > band_.low) {
    column = offset * (count_ - 1) / (band_.high - band_.low);
  }
  // Frequencies outside the band land in the edge columns, which keeps the index valid for
  // levels().
  return static_cast<int>(std::clamp<long long>(column, 0, count_ - 1));
}

double BandColumns::hertzOf(double column) const {
  if (spacing_ > 0) return static_cast<double>(band_.low) + column * static_cast<double>(spacing_);
  if (count_ <= 1) return static_cast<double>(band_.low);
  return static_cast<double>(band_.low) +
         column * static_cast<double>(band_.high - band_.low) / (count_ - 1);
}

std::vector<float> BandColumns::levels(const RecordedSweep& sweep) const {
  std::vector<float> levels(static_cast<std::size_t>(count_), -1.0f);
  for (const SweepPoint& point : sweep.points) {
    float& level = levels[static_cast<std::size_t>(columnOf(point.hertz))];
    level = std::max(level, point.level);
  }
  return levels;
}

}  // namespace talvor
