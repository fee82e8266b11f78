/*
 * Feeds pairs of scan limits to correctScanLimits and compares what it leaves in the settings with
 * the band of the units: 100 to 30000 in kHz, 0.1 to 30 in MHz.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scan/scan_data_form.h"

namespace talvor {
namespace {

struct LimitCase {
  const char* units;
  float lower, upper;
  float correctedLower, correctedUpper;
};

TEST(ScanDataForm, StoredLimitsAreBroughtIntoTheBandOfTheUnits) {
  // A limit inside the band is kept where it can be: with 12 and 11 MHz only the upper one moves,
  // to 30, so that a range is left above 12.
  const std::vector<LimitCase> cases = {
      {"K", 0, 0, 100, 30000},                                      // first use
      {"M", 0, 0, 0.1f, 30},                                        // first use
      {"K", 7000, 7300, 7000, 7300},                                // kept
      {"M", 7, 7.3f, 7, 7.3f},                                      // kept
      {"K", 7000, 7000, 7000, 30000},                               // no range left
      {"K", 50, 40000, 100, 30000},   {"M", 7000, 7300, 0.1f, 30},  // kHz limits read as MHz
      {"M", 12, 11, 12, 30},
  };
  for (const LimitCase& c : cases) {
    ScanSettings scan;
    scan.lowerLimit = c.lower;
    scan.upperLimit = c.upper;
    correctScanLimits(scan, c.units);
    // The floats are compared exactly, so a limit that is kept must come back unchanged, not
    // merely close.
    EXPECT_EQ(scan.lowerLimit, c.correctedLower) << c.units << " " << c.lower << " " << c.upper;
    EXPECT_EQ(scan.upperLimit, c.correctedUpper) << c.units << " " << c.lower << " " << c.upper;
  }
}

}  // namespace
}  // namespace talvor
