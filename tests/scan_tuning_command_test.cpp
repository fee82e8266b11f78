/*
 * Checks the F command that tuningCommand builds from a frequency text in MHz or kHz.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scan/scan_routines.h"

namespace talvor {
namespace {

struct TuningCase {
  const char* units;
  const char* text;
  const char* command;
};

TEST(FRQABOUT, SendsAtMostTheReceiversStepKeepingTheLength) {
  // Extra digits are cut, not rounded, and a blank keeps the length: 7100.456 becomes 7100.45. A
  // text without a point gets one.
  const std::vector<TuningCase> cases = {
      {"M", " 14.234567", "F 14.23456 "}, {"M", " 14.2", "F 14.2"}, {"K", " 7100", "F 7100."},
      {"K", " 7100.456", "F 7100.45 "},   {"M", " 7", "F 7."},
  };
  for (const TuningCase& c : cases)
    EXPECT_EQ(tuningCommand(c.text, c.units), c.command) << c.units << " '" << c.text << "'";
}

}  // namespace
}  // namespace talvor
