// The peak rule and the station matching, as tables, and the sweep record read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/eibi_schedule.h"
#include "records/peaks.h"
#include "records/station_match.h"
#include "records/sweep_file.h"
#include "text/utc_time.h"

namespace talvor {
namespace {

// Points 1 kHz apart from 7000 kHz with the given levels.
std::vector<SweepPoint> sweepOf(const std::vector<float>& levels) {
  std::vector<SweepPoint> points;
  for (std::size_t i = 0; i < levels.size(); ++i)
    points.push_back({7000000 + static_cast<long long>(i) * 1000, levels[i]});
  return points;
}

// The threshold is the sweep's median plus 2, and reaching it is enough: over a floor of 1, a
// level of 3 counts and 2.99 does not. In the row with the high floor the median is 7, so 8 stays
// below 9 and only the 10 at index 5 is a peak. With every level at 9 the threshold is 11 and
// nothing reaches it.
TEST(PeakRule, LocalMaximaTwoUnitsOverTheMedian) {
  const struct {
    const char* what;
    std::vector<float> levels;
    std::vector<std::size_t> peaks;  // indices
  } kCases[] = {
      {"one peak in the middle", {1, 1, 1, 6, 1, 1, 1}, {3}},
      {"at the lower edge", {6, 2, 1, 1, 1}, {0}},
      {"at the upper edge", {1, 1, 1, 2, 6}, {4}},
      {"exactly two over the median", {1, 1, 3, 1, 1}, {2}},
      {"just under two over", {1, 1, 2.99f, 1, 1}, {}},
      {"a flat top is one peak, at its middle", {1, 1, 5, 5, 5, 1, 1}, {3}},
      {"a shoulder is no second peak", {1, 1, 4, 6, 4, 1, 1}, {3}},
      {"two peaks", {1, 7, 1, 1, 1, 5, 1}, {1, 5}},
      {"a sweep all of one level", {9, 9, 9, 9}, {}},
      {"the median follows a high floor", {7, 7, 8, 7, 7, 10, 7}, {5}},
      {"one point", {9}, {}},
      {"none", {}, {}},
  };
  for (const auto& c : kCases) {
    std::vector<std::size_t> found;
    // Only the indices are compared, so a flat top over indices 2 to 4 must yield the single entry
    // 3.
    for (const Peak& peak : sweepPeaks(sweepOf(c.levels))) found.push_back(peak.index);
    EXPECT_EQ(found, c.peaks) << c.what;
  }
}

TEST(PeakRule, MedianOfEvenCountsIsTheMeanOfTheMiddleTwo) {
  // Sorted, the levels are 1, 3, 5, 9, and (3 + 5) / 2 = 4. The input is out of order on purpose:
  // the middle of the unsorted list, 9 and 3, would give 6.
  EXPECT_FLOAT_EQ(medianLevel(sweepOf({1, 9, 3, 5})), 4.0f);
  EXPECT_FLOAT_EQ(medianLevel(sweepOf({2, 8, 5})), 5.0f);
}

// A schedule of its rows, under the EiBi header.
EibiSchedule scheduleOf(const std::string& rows) {
  // The rows follow this heading line directly, so each row passed in must end its own line.
  const std::string text =
      "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;"
      "Start:60;Stop:60;\r\n" +
      rows;
  EibiSchedule schedule;
  std::string error;
  // A failed parse is reported but does not stop the test; the schedule is returned as the reader
  // left it.
  EXPECT_TRUE(readEibiSchedule(text, schedule, error)) << error;
  return schedule;
}

long long at(const char* iso) {
  long long seconds = 0;
  EXPECT_TRUE(parseIsoUtc(iso, seconds)) << iso;
  return seconds;
}

TEST(StationMatching, OnTheAirAtTheSweepsTimeWithinTheWindow) {
  // 2000-01-01 was a Saturday.
  const EibiSchedule schedule = scheduleOf(
      "7200;1200-1300;;G;Near One;E;Eu;b;1;;\r\n"
      "7202;1200-1300;;F;Near Two;F;Eu;i;1;;\r\n"
      "7202;1200-1300;;F;Near Two;E;Af;i;1;;\r\n"
      "7204;1200-1300;;D;Too Far;G;Eu;b;1;;\r\n"
      "9580;2300-0100;;AUS;Night Owl;E;Pac;s;1;;\r\n"
      "6000;1200-1300;Mo-Fr;CUB;Weekdays;S;Am;h;1;;\r\n"
      "6005;1200-1300;irr;D;Irregular;G;Eu;x;1;;\r\n"
      "6006;1200-1300;;D;Regular;G;Eu;x;1;;\r\n"
      "5000;1200-1300;;USA;Gone;E;Am;x;8;;\r\n");
  // The window is 2.5 kHz either side, ends included. At 7200.5 kHz, Near One is 0.5 away and Near
  // Two 1.5, while Too Far is 3.5 away and drops out. The two Near Two rows share a name and count
  // once, hence +1. At 7202 kHz both Near One and Too Far are 2 away, hence +2.
  const StationMatcher matcher(schedule);
  const struct {
    const char* what;
    const char* time;
    long long hertz;
    const char* label;
  } kCases[] = {
      {"the nearest of two, the other counted once", "2000-01-01T12:30:00Z", 7200500,
       "Near One +1"},
      {"nearer the second one", "2000-01-01T12:30:00Z", 7202000, "Near Two +2"},
      {"2.5 kHz is still within", "2000-01-01T12:30:00Z", 7206500, "Too Far"},
      {"before any is on", "2000-01-01T11:59:00Z", 7200000, ""},
      {"the end is no longer on", "2000-01-01T13:00:00Z", 7200000, ""},
      {"across midnight, before it", "2000-01-01T23:30:00Z", 9580000, "Night Owl"},
      {"across midnight, after it", "2000-01-02T00:30:00Z", 9580000, "Night Owl"},
      {"across midnight, after its end", "2000-01-02T01:00:00Z", 9580000, ""},
      {"not on a Saturday", "2000-01-01T12:30:00Z", 6000000, ""},
      {"on a Monday", "2000-01-03T12:30:00Z", 6000000, "Weekdays"},
      {"readable days first, though farther", "2000-01-01T12:30:00Z", 6005000, "Regular +1"},
      {"an inactive broadcast is never on", "2000-01-01T12:30:00Z", 5000000, ""},
  };
  // An empty label means that no station matched. At 6005 kHz the row marked irr is exactly on
  // frequency, yet Regular, 1 kHz off, is named first and the other is only counted.
  for (const auto& c : kCases) EXPECT_EQ(matcher.label(at(c.time), c.hertz), c.label) << c.what;
}

TEST(SweepRecordReading, RowsBecomeSweepsAndBadRowsAreSkipped) {
  const std::string text =
      "time_utc,frequency_hz,raw,s_level,db_over_s9\n"
      "2000-01-01T12:00:07Z,7000000,0,1.00,-48.0\n"
      "2000-01-01T12:00:07Z,7001000,90,8.00,-6.0\n"
      "2000-01-01T12:00:07Z,junk,0,1.00,-48.0\n"
      "2000-01-01T12:00:07Z,7002000,0,1.00\n"
      "garbage\n"
      "2000-01-01T12:00:07Z,7000000,0,2.00,-42.0\n"  // the same second, but a new sweep
      "2000-01-01T12:00:07Z,7002000,0,99,0\n"        // no level of the scale
      "2000-01-01T12:00:23Z,7000000,0,1.00,-48.0\r\n";
  std::vector<RecordedSweep> sweeps;
  long skipped = 0;
  ASSERT_TRUE(readSweepRecord(text, sweeps, skipped));
  // The three are the junk frequency, the garbage line and the level of 99. The row that stops
  // after its level is not among them: it still gives a point, the third of the first sweep.
  EXPECT_EQ(skipped, 3);
  // A sweep ends where the frequency falls back, not only where the time changes: the second
  // 7000000 row carries the same second as the first sweep.
  ASSERT_EQ(sweeps.size(), 3u);
  EXPECT_EQ(sweeps[0].points.size(), 3u);
  EXPECT_EQ(sweeps[0].high(), 7002000);
  EXPECT_FLOAT_EQ(sweeps[1].points[0].level, 2.0f);
  // From 12:00:07 to 12:00:23 is 16 seconds; this last row also ends in CR LF, which must not
  // spoil it.
  EXPECT_EQ(sweeps[2].start - sweeps[0].start, 16);
  // A heading without the level column is refused outright, and so is empty text; neither is
  // treated as a record with no sweeps.
  EXPECT_FALSE(readSweepRecord("time_utc,scan,frequency_hz\n", sweeps, skipped));
  EXPECT_FALSE(readSweepRecord("", sweeps, skipped));
}

// Two rows run together, as an older program left them after a torn row: not a point.
TEST(SweepRecordReading, ALevelWithMoreAfterItIsNoPoint) {
  // The level fields here begin as good numbers, 1.2000 and 5.5, so a reader that stopped at the
  // first odd character would accept them. Both rows must count as skipped, and no empty sweep may
  // be left behind.
  std::vector<RecordedSweep> sweeps;
  long skipped = 0;
  ASSERT_TRUE(
      readSweepRecord("time_utc,frequency_hz,raw,s_level,db_over_s9\n"
                      "2000-01-01T11:00:00Z,7000000,0,1.2000-01-01T12:00:07Z,7000000,0,9,0\n"
                      "2000-01-01T12:00:07Z,7001000,0,5.5x,0\n",
                      sweeps, skipped));
  EXPECT_EQ(skipped, 2);
  EXPECT_TRUE(sweeps.empty());
}

TEST(SweepRecordReading, BandsByTheirSweeps) {
  // Two points are enough, since a sweep's band runs from its lowest point to its highest.
  const auto sweep = [](long long start, long long low, long long high) {
    return RecordedSweep{start, {{low, 1}, {high, 1}}};
  };
  const std::vector<RecordedSweep> sweeps = {
      sweep(30, 7000000, 7300000), sweep(10, 7000000, 7300000), sweep(20, 9400000, 9900000),
      sweep(40, 7100000, 7200000)};
  // 7000 to 7300 kHz occurs twice and the other two bands once each.
  const Band most = mostFrequentBand(sweeps);
  EXPECT_EQ(most.low, 7000000);
  EXPECT_EQ(most.high, 7300000);
  const std::vector<RecordedSweep> exact = sweepsOfBand(sweeps, most, true);
  // The exact match takes the sweeps starting at 30 and 10, given in that order, and must return
  // 10 first.
  ASSERT_EQ(exact.size(), 2u);
  EXPECT_EQ(exact[0].start, 10);                            // in time order
  EXPECT_EQ(sweepsOfBand(sweeps, most, false).size(), 3u);  // 7100-7200 lies within
  Band typed;
  EXPECT_TRUE(parseBand("9400.5-9900", typed));
  // Typed bands are in kHz and may have decimals, while the fields hold Hz: 9400.5 becomes
  // 9400500, and bandText turns it back.
  EXPECT_EQ(typed.low, 9400500);
  EXPECT_EQ(bandText(typed), "9400.5-9900 kHz");
  EXPECT_FALSE(parseBand("9900-9400", typed));
  EXPECT_FALSE(parseBand("7000", typed));
}

}  // namespace
}  // namespace talvor
