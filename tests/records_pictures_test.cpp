// The record pictures: where the waterfall puts the points of a band, its gaps and its size,
// and what the activity chart greys.
#include <gtest/gtest.h>

#include <vector>

#include "records/activity.h"
#include "records/scales.h"
#include "records/scan_log_file.h"
#include "records/waterfall.h"

namespace talvor {
namespace {

// `count` points from 7000 kHz, `spacing` Hz apart, all at `level` but for `spike` (an index)
// at 15.
RecordedSweep sweepAt(long long start, int count, long long spacing, float level, int spike = -1) {
  RecordedSweep sweep{start, {}};
  for (int i = 0; i < count; ++i)
    sweep.points.push_back({7000000 + i * spacing, i == spike ? 15.0f : level});
  return sweep;
}

Band bandOf(const RecordedSweep& sweep) {
  return {sweep.low(), sweep.high()};
}

TEST(Waterfall, OnePointAColumnAndOneRowASweepAtLeastTwoPixelsHigh) {
  std::vector<RecordedSweep> sweeps;
  for (int i = 0; i < 300; ++i) sweeps.push_back(sweepAt(i * 16, 301, 1000, 1, i == 5 ? 50 : -1));
  WaterfallLayout layout;
  const Picture picture = drawWaterfall(sweeps, bandOf(sweeps[0]), {}, &layout);
  EXPECT_EQ(layout.rows, 300);
  EXPECT_EQ(layout.rowHeight, 2);
  EXPECT_EQ(layout.columnWidth, 2);  // 301 points fill 602 pixels
  const int y = layout.top + 5 * layout.rowHeight;
  const int x = layout.left + 50 * layout.columnWidth;
  EXPECT_EQ(picture.at(x, y), levelColour(15));
  EXPECT_EQ(picture.at(x + 1, y + 1), levelColour(15));
  EXPECT_EQ(picture.at(x + 2, y), levelColour(1));
  EXPECT_EQ(picture.at(x, y + 2), levelColour(1));
}

TEST(Waterfall, AFewSweepsAreStretchedToTheLeastHeight) {
  const std::vector<RecordedSweep> sweeps = {sweepAt(0, 301, 1000, 5), sweepAt(16, 301, 1000, 5)};
  WaterfallLayout layout;
  const Picture picture = drawWaterfall(sweeps, bandOf(sweeps[0]), {}, &layout);
  EXPECT_GE(layout.rows * layout.rowHeight, 240);
  EXPECT_GE(picture.height(), layout.top + 240);
}

TEST(Waterfall, PointsBeyondTheWidthKeepTheStrongestInEachColumn) {
  // 3001 points of 100 Hz: more than a picture's columns; one strong point must still show.
  const std::vector<RecordedSweep> sweeps = {sweepAt(0, 3001, 100, 1, 1234)};
  WaterfallLayout layout;
  const Picture picture = drawWaterfall(sweeps, bandOf(sweeps[0]), {}, &layout);
  int strong = 0;
  for (int x = layout.left; x < layout.left + layout.plotWidth; ++x)
    if (picture.at(x, layout.top) == levelColour(15)) ++strong;
  EXPECT_EQ(strong, layout.columnWidth);
}

TEST(Waterfall, MissingSweepsAreMarkedAsAGap) {
  std::vector<RecordedSweep> sweeps;
  for (long long t : {0, 16, 32, 48, 400, 416}) sweeps.push_back(sweepAt(t, 301, 1000, 1));
  const std::vector<bool> gaps = gapsAfter(sweeps);
  EXPECT_EQ(gaps, (std::vector<bool>{false, false, false, true, false, false}));
  WaterfallLayout layout;
  const Picture picture = drawWaterfall(sweeps, bandOf(sweeps[0]), {}, &layout);
  EXPECT_EQ(layout.rows, 7);
  const int gapY = layout.top + 4 * layout.rowHeight;
  EXPECT_NE(picture.at(layout.left, gapY), levelColour(1));
  EXPECT_EQ(picture.at(layout.left, gapY + layout.rowHeight), levelColour(1));
}

TEST(Waterfall, AVeryLongRecordKeepsTheStrongestOfSeveralSweepsARow) {
  std::vector<RecordedSweep> sweeps;
  for (int i = 0; i < 20000; ++i) sweeps.push_back(sweepAt(i * 16, 5, 1000, 1, i == 7 ? 2 : -1));
  const std::vector<RecordedSweep> rows = waterfallRows(sweeps);
  ASSERT_EQ(rows.size(), 6667u);  // three sweeps a row
  EXPECT_EQ(rows[2].start, 6 * 16);
  EXPECT_FLOAT_EQ(rows[2].points[2].level, 15.0f);  // sweep 7's peak
  EXPECT_FLOAT_EQ(rows[3].points[2].level, 1.0f);
}

TEST(Activity, EntriesNeverHeardAboveS3AreGreyed) {
  const std::vector<LoggedDwell> dwells = {
      {0, "freq", 7050000, "LOUD", "AM", 12.7f, 5},
      {5, "freq", 7100000, "QUIET", "AM", 3.0f, 5},
      {10, "freq", 7050000, "LOUD", "AM", 1.0f, 5},
      {15, "ab", 7150000, "", "AM", -1, 5},
  };
  const std::vector<ActivityEntry> entries = activityEntries(dwells);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_TRUE(entries[0].heard());   // 7050: once at S9+37
  EXPECT_FALSE(entries[1].heard());  // 7100: S3 at most
  EXPECT_FALSE(entries[2].heard());  // 7150: no reading at all
  ActivityLayout layout;
  const Picture picture = drawActivity(dwells, &layout);
  // Along the line of each entry, its cells' colours: the loud one's own, the quiet one's grey.
  const auto cellColours = [&](int line) {
    std::vector<Rgb> colours;
    const int y = layout.top + line * layout.lineHeight + layout.lineHeight / 2;
    for (int x = layout.left; x < layout.left + layout.plotWidth; ++x) {
      const Rgb c = picture.at(x, y);
      if (c != 0 && (colours.empty() || colours.back() != c)) colours.push_back(c);
    }
    return colours;
  };
  const std::vector<Rgb> loud = cellColours(0);
  EXPECT_NE(std::find(loud.begin(), loud.end(), levelColour(12.7f)), loud.end());
  const std::vector<Rgb> quiet = cellColours(1);
  EXPECT_FALSE(quiet.empty());
  for (Rgb c : quiet) {
    EXPECT_TRUE((c >> 16 & 255) == (c & 255) && (c >> 8 & 255) == (c & 255)) << std::hex << c;
  }
}

// A level off the S scale (a hand edit, a damaged row) is passed over as the sweep record's
// are: a "nan" first would otherwise grey an entry that was heard at S9.
TEST(ScanLogReading, LevelsOffTheScaleArePassedOver) {
  const std::string text =
      "time_utc,scan,frequency_hz,name,mode,s_level,raw,dwell_s\n"
      "2000-01-01T12:00:00Z,freq,7050000,LOUD,AM,nan,,5.0\n"
      "2000-01-01T12:00:05Z,freq,7050000,LOUD,AM,-inf,,5.0\n"
      "2000-01-01T12:00:10Z,freq,7050000,LOUD,AM,16.5,,5.0\n"
      "2000-01-01T12:00:15Z,freq,7050000,LOUD,AM,9.00,120,5.0\n"
      "2000-01-01T12:00:20Z,freq,7050000,LOUD,AM,,,5.0\n";
  std::vector<LoggedDwell> dwells;
  long skipped = 0;
  ASSERT_TRUE(readScanLog(text, dwells, skipped));
  EXPECT_EQ(skipped, 3);
  ASSERT_EQ(dwells.size(), 2u);
  const std::vector<ActivityEntry> entries = activityEntries(dwells);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0].heard());
}

}  // namespace
}  // namespace talvor
