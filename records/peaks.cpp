/*
 * Finds the local maxima of a sweep that rise far enough above its median level. The median sets
 * one threshold for the whole sweep, and a single walk then tests each run of equal levels against
 * its two neighbours.
 */
#include "records/peaks.h"

#include <algorithm>

namespace talvor {

float medianLevel(const std::vector<SweepPoint>& points) {
  if (points.empty()) return 0;
  std::vector<float> levels;
  levels.reserve(points.size());
  for (const SweepPoint& point : points) levels.push_back(point.level);
  const std::size_t middle = levels.size() / 2;
  // A partial sort is enough: it puts the upper middle in place with nothing larger before it, so
  // the lower middle is the maximum of the front part. Levels 1, 5, 3, 7 give 5 and 3, hence 4.
  std::nth_element(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(middle),
                   levels.end());
  const float upper = levels[middle];
  if (levels.size() % 2 == 1) return upper;
  const float lower =
      *std::max_element(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(middle));
  return (lower + upper) / 2;
}

std::vector<Peak> sweepPeaks(const std::vector<SweepPoint>& points, float rise) {
  std::vector<Peak> peaks;
  const std::size_t n = points.size();
  if (n == 0) return peaks;
  const float floor = medianLevel(points) + rise;
  std::size_t i = 0;
  while (i < n) {
    std::size_t j = i;
    while (j + 1 < n && points[j + 1].level == points[i].level) ++j;
    const float level = points[i].level;
    const bool leftLower = i == 0 || points[i - 1].level < level;
    const bool rightLower = j + 1 == n || points[j + 1].level < level;
    // A sweep all of one level has no peak, though both its ends are edges.
    if (leftLower && rightLower && !(i == 0 && j + 1 == n) && level >= floor) {
      // The middle of the run, the lower one for an even length: points 4 to 7 give 5.
      const std::size_t at = i + (j - i) / 2;
      peaks.push_back({at, points[at].hertz, level});
    }
    // Continues after the whole run, so a flat top is reported once.
    i = j + 1;
  }
  return peaks;
}

}  // namespace talvor
