/*
 * Checks that frequency text becomes whole hertz exactly, and that tuning codes turn back into the
 * hertz they were made from. A table gives the digit reader well-formed and malformed strings,
 * with -1 expected for the malformed ones. A loop then builds receiver reports and tuning codes
 * from known hertz and reads them back.
 */
#include "radio/frequency_hz.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace talvor {
namespace {

TEST(FrequencyHz, ReadsTheDigitsExactly) {
  struct Case {
    const char* digits;
    bool kilohertz;
    long long hz;
  };
  const Case cases[] = {
      {" 0.10000", false, 100000},
      {"29.45000", false, 29450000},
      {"16.77721", false, 16777210},
      {"29.99999", false, 29999990},
      {" 7100.00", true, 7100000},
      {"  560.50", true, 560500},
      {"29450.01", true, 29450010},
      {"7.1234565", false, 7123457},
      {"7.", false, 7000000},
      {".5", false, 500000},
      {"", false, -1},
      {"  .  ", false, -1},
      {"7.1.2", false, -1},
      {"7-1", false, -1},
      {"1234567", false, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(frequencyHzOfDigits(c.digits, c.kilohertz), c.hz) << '"' << c.digits << '"';
}

// Above 16 MHz a single-precision value of the report's text is often 1 Hz off: every
// frequency there, in both units, must come back as it was shown.
TEST(FrequencyHz, ReportsAndTuningCodesRoundTripAbove16MHz) {
  // Steps of 130 Hz keep hz a multiple of 10, the finest step either text shows, so exact equality
  // can be demanded.
  for (long long hz = 16000000; hz <= 30000000; hz += 130) {
    char mhz[16], khz[16];
    // The zero padding keeps place value: 16000130 Hz leaves 13 tens of hertz, which must print as
    // 16.00013, not 16.13.
    std::snprintf(mhz, sizeof mhz, "%2lld.%05lld", hz / 1000000, hz % 1000000 / 10);
    std::snprintf(khz, sizeof khz, "%5lld.%02lld", hz / 1000, hz % 1000 / 10);
    const std::string reportM = std::string(" 000 302<8  ") + mhz + " MHz         00";
    const std::string reportK = std::string(" 000 302<8  ") + khz + " kHz         00";
    ASSERT_EQ(reportedFrequencyHz(reportM), hz) << reportM;
    ASSERT_EQ(reportedFrequencyHz(reportK), hz) << reportK;
    ASSERT_EQ(frequencyHzOfDigits(tuningCodeForHz(hz, false).substr(2), false), hz);
    ASSERT_EQ(frequencyHzOfDigits(tuningCodeForHz(hz, true).substr(2), true), hz);
  }
  EXPECT_EQ(tuningCodeForHz(29450000, false), "F 29.45");
  EXPECT_EQ(tuningCodeForHz(7000000, false), "F 7.");
  // 7074.505 kHz lies halfway between two codes and must round up.
  EXPECT_EQ(tuningCodeForHz(7074505, true), "F 7074.51");
}

}  // namespace
}  // namespace talvor
