// The peaks of a sweep: local maxima standing well clear of the band's median level.
#pragma once

#include <vector>

#include "records/sweep_file.h"

namespace talvor {

// How far over the band's median a peak must stand, in S units.
inline constexpr float kPeakRise = 2;

struct Peak {
  std::size_t index = 0;  // of the point in its sweep
  long long hertz = 0;
  float level = 0;
};

// The median of the sweep's levels (the mean of the middle two for an even count); 0 for none.
float medianLevel(const std::vector<SweepPoint>& points);

// Each local maximum at least `rise` over the median: a point (or a run of equal points, taken
// at its middle) with lower neighbours on both sides, a band edge counting as lower.
std::vector<Peak> sweepPeaks(const std::vector<SweepPoint>& points, float rise = kPeakRise);

}  // namespace talvor
