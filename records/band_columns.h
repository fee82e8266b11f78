// How the points of a band's sweeps fall into the columns of a picture: one column a point
// where they fit, else the strongest of the points in each column.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "records/sweep_file.h"

namespace talvor {

// The station on the air at a peak: a label, or "" when none is known.
using PeakNamer = std::function<std::string(long long startUtc, long long hertz)>;

class BandColumns {
 public:
  // Columns for `band` at the finest spacing its sweeps have, at most `most` of them.
  BandColumns(const std::vector<RecordedSweep>& sweeps, const Band& band, int most);

  int count() const { return count_; }
  int columnOf(long long hertz) const;
  // The frequency at the middle of a column.
  double hertzOf(double column) const;
  // The level of each column of one sweep: the strongest point in it, -1 where none fell.
  std::vector<float> levels(const RecordedSweep& sweep) const;

 private:
  Band band_;
  long long spacing_ = 0;  // Hz from one column to the next when the points fit, else 0
  int count_ = 1;
};

}  // namespace talvor
