// The sweeps of one band as a heat map: frequency across, one row a sweep down, the level as
// colour.
#pragma once

#include <vector>

#include "records/band_columns.h"
#include "records/picture.h"
#include "records/sweep_file.h"

namespace talvor {

// Where the plot of a waterfall stands in its picture, for those that look at its pixels.
struct WaterfallLayout {
  int left = 0;
  int top = 0;
  int columnWidth = 1;  // pixels a column
  int rowHeight = 2;    // pixels a sweep
  int rows = 0;         // sweeps and gap markers
  int plotWidth = 0;
};

// `sweeps` in time order, all of `band`; peaks are labelled with what `namer` (may be empty)
// names them.
Picture drawWaterfall(const std::vector<RecordedSweep>& sweeps, const Band& band,
                      const PeakNamer& namer, WaterfallLayout* layout = nullptr);

// The sweeps a row each; a record of more than 8,000 is drawn with the strongest of several
// consecutive sweeps in each row, so that the picture stays within what viewers open.
std::vector<RecordedSweep> waterfallRows(const std::vector<RecordedSweep>& sweeps);

// Where gaps fall: true after sweep i when the next began more than twice the usual interval
// (the median one) later.
std::vector<bool> gapsAfter(const std::vector<RecordedSweep>& sweeps);

}  // namespace talvor
