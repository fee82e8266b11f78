// The emulator's own scans and the spectrum sample lines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sim_line.h"

namespace {

using sim_test::kByte;
using sim_test::Line;

constexpr std::size_t kReport = 37;  // with CR LF

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      out.push_back(text.substr(start) + "<incomplete>");
      break;
    }
    out.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

// An A-B scan of 7000-7200 kHz at 1 kHz steps, status reports on, over a carrier of 150 at
// 7150 kHz: the signal first reaches the squelch of 100 at 7148 kHz (150 - 2 x 20).
class SimRangeScan : public ::testing::Test {
 protected:
  void start(const char* resume) {
    line.rx.addSignal(7150, 150);
    line.commands({"F7", "SA", "F7.2", "SB", "S3", resume, "OO"});
    started = line.command("SCO");
  }
  // When the byte ending the n-th line (from 1) arrived.
  double lineEnd(std::size_t n) const { return line.timed.at(n * kReport - 1).t; }

  Line line;
  double started = 0;
};

TEST_F(SimRangeScan, SeekStopsOnTheCarrierAndStays) {
  start("S4");
  const auto reports = lines(line.run(12));
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0], " 000 302<;   7.00000 MHz         00");  // scan bit set
  EXPECT_EQ(reports[1], " 000 302<9   7.14800 MHz         6E");
  // 148 steps at 20 a second after the first at limit A itself.
  EXPECT_NEAR(lineEnd(2), started + 148 * 0.05 + 0.005 + kReport * kByte, 1e-6);
  EXPECT_EQ(line.rx.nextEventTime(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(line.report().substr(9, 11), "9   7.14800");
}

TEST_F(SimRangeScan, TimeResumesAfterFiveSeconds) {
  start("S5");
  const auto reports = lines(line.run(12.6));
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports[1].substr(9, 11), "9   7.14800");
  EXPECT_EQ(reports[2].substr(9, 11), ";   7.14800");  // resumed
  EXPECT_EQ(reports[3].substr(9, 11), "9   7.14900");  // the next step is still on the carrier
  EXPECT_NEAR(lineEnd(3), started + 12.4 + 0.005 + kReport * kByte, 1e-6);
}

TEST_F(SimRangeScan, CarrierResumesTwoSecondsAfterTheSignalDrops) {
  start("S6");
  EXPECT_EQ(lines(line.run(12)).size(), 2u);
  // A steady signal above the squelch: nothing to do until something changes.
  EXPECT_EQ(line.rx.nextEventTime(), std::numeric_limits<double>::infinity());
  line.rx.setSquelch(200);
  const double dropped = line.now;
  const auto resumed = lines(line.run(2.2));
  ASSERT_EQ(resumed.size(), 1u);
  EXPECT_EQ(resumed[0].substr(9, 11), ";   7.14800");
  const double at = line.timed.back().t - 0.005 - kReport * kByte;
  EXPECT_GE(at, dropped + 2.0);
  EXPECT_LE(at, dropped + 2.05 + 1e-9);
  // It goes on from there and no longer stops.
  line.run(1.0);
  EXPECT_EQ(line.report()[9], ';');
}

TEST_F(SimRangeScan, ACarrierSetAgainChangesAndAtZeroIsGone) {
  start("S6");
  EXPECT_EQ(lines(line.run(12)).size(), 2u);  // stopped on the carrier
  line.rx.addSignal(7150, 300);               // stronger: still stopped
  EXPECT_EQ(lines(line.run(3)).size(), 0u);
  line.rx.addSignal(7150, 0);  // gone: the scan resumes as when a signal drops
  const auto resumed = lines(line.run(2.2));
  ASSERT_EQ(resumed.size(), 1u);
  EXPECT_EQ(resumed[0][9], ';');
}

TEST_F(SimRangeScan, StopCommandAndReportWhileScanning) {
  start("S4");
  line.run(1.02);
  EXPECT_EQ(line.report().substr(9, 11), ";   7.02000");
  const auto stopped = lines(line.ask("SCF"));
  ASSERT_EQ(stopped.size(), 1u);
  EXPECT_EQ(stopped[0][9], '9');
  // A second stop has nothing to stop.
  EXPECT_EQ(line.ask("SCF"), "");
}

// "U" and "D" turn a running scan whether or not a carriage return follows; with the output
// off it scans and stops without a word, and "OO" brings the reports back.
TEST_F(SimRangeScan, DirectionKeysAndQuietOutput) {
  start("S4");
  line.run(0.52);
  line.send("D\r");
  line.run(0.2);
  EXPECT_EQ(line.report().substr(9, 11), ";   7.00600");
  // Down four more steps while the report was asked for, then up eight.
  line.send("U");
  line.run(0.4);
  EXPECT_EQ(line.report().substr(9, 11), ";   7.01000");
  for (const char* quiet : {"OF", "R"}) {
    line.command(quiet);
    EXPECT_EQ(line.ask("SCF"), "") << quiet;
    EXPECT_EQ(line.ask("SCO", 8), "") << quiet;
  }
  EXPECT_EQ(line.report().substr(9, 11), "9   7.14800");
  line.command("OO");
  EXPECT_EQ(lines(line.ask("SCO")).size(), 1u);
}

TEST(SimScan, MemoryScanStopsOnAStoredChannel) {
  Line line;
  line.rx.addSignal(9580, 120);
  line.commands({"F7", "PR", "10", "F9.58", "PR", "20", "F11", "PR", "30", "VA", "S1", "S4", "OO"});
  line.command("SCO");
  const auto reports = lines(line.run(2));
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].substr(0, 20), "*010 302<;   7.00000");
  EXPECT_EQ(reports[1], "*020 302<9   9.58000 MHz         78");
}

TEST(SimScan, ListScanNeedsAList) {
  Line line;
  line.rx.addSignal(9580, 120);
  line.commands({"F9.58", "PR", "20", "F11", "PR", "30", "S2", "S4", "OO"});
  EXPECT_EQ(line.ask("SCO"), "Error\r\n");
  EXPECT_EQ(line.ask("RSL"), "");
  line.ask("SL30,20");
  EXPECT_EQ(line.ask("RSL"), "30,20\r\n");
  const auto reports = lines(line.ask("SCO", 1.0));
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].substr(0, 4), "*030");
  EXPECT_EQ(reports[1].substr(0, 20), "*020 302<9   9.58000");
}

TEST(SimSpectrum, SampleLinesAtEveryStep) {
  Line line;
  line.rx.addSignal(600, 255);
  line.commands({"SK", "F560", "SA", "F1800", "SB", "S3", "S6", "RF"});
  const double started = line.command("SCO");
  line.command("ST3");  // coarse: the broadcast step of 10 kHz in this band
  const auto samples = lines(line.run(0.28));
  ASSERT_EQ(samples.size(), 6u);
  EXPECT_EQ(samples[0], "   560.00 00");
  EXPECT_EQ(samples[1], "   570.00 00");
  EXPECT_EQ(samples[4], "   600.00 FF");  // no stop on the carrier while sweeping
  EXPECT_EQ(samples[3], "   590.00 37");  // 10 kHz off: 255 - 200
  EXPECT_EQ(samples[5], "   610.00 37");
  // One every 1/20 s; each line is 14 bytes.
  EXPECT_NEAR(line.timed[13].t, started + 0.005 + 14 * kByte, 1e-6);
  EXPECT_NEAR(line.timed[27].t, started + 0.055 + 14 * kByte, 1e-6);

  // The keys turn it; the frequency follows the present units.
  line.send("D");
  line.command("SM");
  const auto down = lines(line.run(0.3));
  ASSERT_EQ(down.size(), 6u);
  EXPECT_EQ(down[0], "  0.60000 FF");
  EXPECT_EQ(down[4], "  0.56000 00");
  EXPECT_EQ(down[5], "  1.80000 00");  // below limit A it starts again at the top
}

TEST(SimSpectrum, RangeScanStartsAgainAtLimitA) {
  Line line;
  line.commands({"SK", "F7000", "SA", "F7003", "SB", "S3", "RSSF"});
  line.command("SCO");
  const auto samples = lines(line.run(0.275));
  ASSERT_EQ(samples.size(), 6u);
  EXPECT_EQ(samples[0], "  7000.00 00");
  EXPECT_EQ(samples[3], "  7003.00 00");
  EXPECT_EQ(samples[4], "  7000.00 00");
  // Fine steps of 0.1 kHz, taken while it scans.
  line.command("ST1");
  const auto fine = lines(line.run(0.2));
  ASSERT_EQ(fine.size(), 4u);
  EXPECT_EQ(fine[0], "  7001.10 00");
  EXPECT_EQ(fine[3], "  7001.40 00");
}

TEST(SimSpectrum, NoiseFloorIsDeterministic) {
  Line a;
  Line b;
  for (Line* line : {&a, &b}) {
    line->rx.setNoise(true);
    line->commands({"F7", "SA", "F7.05", "SB", "S3", "RF"});
    line->command("SCO");
  }
  const std::string first = a.run(2.6);
  EXPECT_EQ(first, b.run(2.6));
  bool someNoise = false;
  for (const std::string& sample : lines(first)) {
    ASSERT_EQ(sample.size(), 12u);
    const int raw = std::stoi(sample.substr(10, 2), nullptr, 16);
    EXPECT_LE(raw, 30);
    someNoise = someNoise || raw > 0;
  }
  EXPECT_TRUE(someNoise);
}

}  // namespace
