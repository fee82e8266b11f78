// A band over a span of sweeps as three lines on the S scale: the strongest each point was,
// its average and its weakest.
#pragma once

#include <vector>

#include "records/band_columns.h"
#include "records/picture.h"
#include "records/sweep_file.h"

namespace talvor {

struct BandTraces {
  std::vector<float> peakHold;  // per column; -1 where no sweep had a point
  std::vector<float> average;
  std::vector<float> minimum;
};

BandTraces bandTraces(const std::vector<RecordedSweep>& sweeps, const BandColumns& columns);

// The picture of the traces of `sweeps` (in time order, all of `band`), labelled peaks named
// over the peak-hold line.
Picture drawTraces(const std::vector<RecordedSweep>& sweeps, const Band& band,
                   const PeakNamer& namer);

}  // namespace talvor
