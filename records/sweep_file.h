// The sweep record read back: the rows of sweeps-YYYYMMDD.csv gathered into sweeps, and the
// sweeps of one band picked out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvor {

// Frequencies beyond this are no receiver's: a row with one is not read.
inline constexpr long long kHighestHertz = 100'000'000'000;

struct SweepPoint {
  long long hertz = 0;
  float level = 0;  // 0-15: 1 = S1, 9 = S9, 15 = S9+60 dB
};

struct RecordedSweep {
  long long start = 0;             // seconds since 1970-01-01, UTC
  std::vector<SweepPoint> points;  // in rising frequency
  long long low() const { return points.front().hertz; }
  long long high() const { return points.back().hertz; }
};

struct Band {
  long long low = 0;  // Hz
  long long high = 0;
};

// Appends the sweeps of one file's text: consecutive rows of one start time in rising
// frequency are one sweep. Rows that cannot be read (and a repeated header) are skipped and
// counted in `skipped`; false when the text is not a sweep record at all (its first line is
// not the header).
bool readSweepRecord(std::string_view text, std::vector<RecordedSweep>& sweeps, long& skipped);

// The band most sweeps cover (their lowest and highest point); the lower one on a tie.
Band mostFrequentBand(const std::vector<RecordedSweep>& sweeps);

// "LOW-HIGH" in kHz ("7000-7300", "9400.5-9900"); false when it is no band.
bool parseBand(std::string_view text, Band& band);

// The sweeps of `band` in time order: with `exact` those that cover it exactly, else those
// lying within it.
std::vector<RecordedSweep> sweepsOfBand(const std::vector<RecordedSweep>& sweeps, const Band& band,
                                        bool exact);

// "7000-7300 kHz", "9400.5-9900 kHz".
std::string bandText(const Band& band);

}  // namespace talvor
