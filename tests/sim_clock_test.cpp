// The emulator's clocks and timers, power, the pulled cable and the timing of its answers.
#include <gtest/gtest.h>

#include <limits>

#include "sim_line.h"

namespace {

using sim_test::kByte;
using sim_test::Line;

TEST(SimClock, ClocksRunOnFromTheirSetting) {
  // The start is 86398.5 s after midnight, 1.5 s short of the day's end. Each ask also lets 0.2 s
  // pass, so the second TU is read about 2.4 s on and has wrapped to zero.
  Line line(sim::Model::R8B, 23 * 3600.0 + 59 * 60 + 58.5);
  EXPECT_EQ(line.ask("TL"), "23:59:58\r\n");
  line.run(1.0);
  EXPECT_EQ(line.ask("TU"), "23:59:59\r\n");
  line.run(1.0);
  EXPECT_EQ(line.ask("TU"), "00:00:00\r\n");  // past midnight

  line.ask("TL143005");
  EXPECT_EQ(line.ask("TL"), "14:30:05\r\n");
  line.run(65);
  EXPECT_EQ(line.ask("TL"), "14:31:10\r\n");
  EXPECT_EQ(line.ask("TU"), "00:01:06\r\n");  // the other clock is left alone

  for (const char* invalid : {"TL246000", "TL126000", "TL12300", "TL1230000", "TL12:30:0"}) {
    line.ask(invalid);
  }
  // Only hours and minutes are compared, since the five asks above took over a second.
  EXPECT_EQ(line.ask("TL").substr(0, 6), "14:31:");
}

TEST(SimClock, TimersAndRelay) {
  Line line;
  EXPECT_EQ(line.ask("T1O"), "00:00\r\n");
  line.commands({"T1O0830", "T1F2359", "T2O0000", "T2F1205"});
  EXPECT_EQ(line.ask("T1O"), "08:30\r\n");
  EXPECT_EQ(line.ask("T1F"), "23:59\r\n");
  EXPECT_EQ(line.ask("T2F"), "12:05\r\n");
  for (const char* invalid : {"T1O2400", "T1O0860", "T1O830", "T1O08300", "T1OAB30"}) {
    line.ask(invalid);
  }
  EXPECT_EQ(line.ask("T1O"), "08:30\r\n");
  // Enabling, the relay and its break answer nothing.
  for (const char* command : {"TE1", "TD2", "TO", "TF", "TSO", "TSF"}) {
    EXPECT_EQ(line.ask(command), "") << command;
  }
}

TEST(SimPower, OffItAnswersNothingAndIgnoresAllButPowerOn) {
  Line line;
  line.ask("PF");
  EXPECT_EQ(line.ask("RA"), "");
  EXPECT_EQ(line.ask("ID"), "");
  // Had the receiver taken AF, the first state digit below would be 2 for fast AGC, not 3.
  line.ask("AF");
  line.ask("PO");
  EXPECT_EQ(line.report(), " 000 302<9   7.10000 MHz         00");  // AGC still slow
  EXPECT_EQ(line.ask("ID"), "R8B\r\n");
}

TEST(SimPower, PowerOffStopsAScanAndWhatItWasSending) {
  Line line;
  line.commands({"S3", "RF"});
  line.command("SCO");
  line.run(0.2);
  line.command("PF");
  line.run(0.001);
  // Infinity means nothing is pending: neither a further scan step nor a queued byte.
  EXPECT_EQ(line.rx.nextEventTime(), std::numeric_limits<double>::infinity());
  line.ask("PO");
  EXPECT_EQ(line.run(1), "");
}

TEST(SimLine, PulledCableNeitherReceivesNorSends) {
  Line line;
  line.command("RA");
  // The answer starts 5 ms after the carriage return, so at 960 bytes a second about 14 of the 37
  // bytes are out after 20 ms.
  const std::string begun = line.run(0.02);  // the report is on its way
  EXPECT_FALSE(begun.empty());
  line.rx.setAnswering(false);
  const std::string rest = line.run(0.2);
  EXPECT_LT(begun.size() + rest.size(), 37u);
  line.ask("AF");
  EXPECT_EQ(line.ask("RA"), "");
  line.rx.setAnswering(true);
  EXPECT_EQ(line.report(), " 000 302<9   7.10000 MHz         00");  // AF never arrived
}

TEST(SimLine, AnswersStartFiveMillisecondsLaterAndQueue) {
  Line line;
  const double cr = line.command("ID");
  EXPECT_DOUBLE_EQ(line.rx.nextEventTime(), cr + 0.005 + kByte);
  // RA is complete 3.1 ms after cr, so its answer is due at 8.1 ms, but the five ID bytes hold the
  // line until 10.2 ms. The report therefore follows without a gap, and the 42 bytes arrive evenly
  // spaced.
  line.command("RA");  // acted on while the ID answer is still going out
  EXPECT_EQ(line.run(0.2).size(), 5u + 37u);
  ASSERT_EQ(line.timed.size(), 42u);
  for (std::size_t i = 0; i < line.timed.size(); ++i) {
    EXPECT_NEAR(line.timed[i].t, cr + 0.005 + static_cast<double>(i + 1) * kByte, 1e-9) << i;
  }
  EXPECT_EQ(line.rx.nextEventTime(), std::numeric_limits<double>::infinity());
}

TEST(SimLine, LogsEachCommand) {
  Line line;
  line.command("AF");
  EXPECT_EQ(line.rx.takeLog(), "AF");
  line.send("R");
  // A bare R is not yet a command: the log stays empty until the carriage return completes RA.
  EXPECT_EQ(line.rx.takeLog(), "");
  line.send(std::string("A\r"));
  EXPECT_EQ(line.rx.takeLog(), "RA");
  line.send(std::string("N\x01") + "\r");
  EXPECT_EQ(line.rx.takeLog(), "N<01> (unknown: ignored)");
}

}  // namespace
