// The emulator's status report, its controls and its tuning.
#include <gtest/gtest.h>

#include <ostream>

#include "sim_line.h"
#include "tests/support/case_names.h"

namespace {

using sim_test::Line;

TEST(SimReport, PowerUpReport) {
  Line line;
  EXPECT_EQ(line.report(), " 000 302<9   7.10000 MHz         00");
}

// Each of the five state digits, report characters 6 to 10, is a four-bit value added to '0', so
// values above 9 print as the signs that follow: 10 is ':', 11 is ';' and 12 is '<'.
struct ReportCase {
  std::vector<std::string> commands;
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReportCase.
void PrintTo(const ReportCase& c, std::ostream* os) {
  *os << "after " << ::testing::PrintToString(c.commands);
}

class SimReportStates : public ::testing::TestWithParam<ReportCase> {};

TEST_P(SimReportStates, ShowsTheStateInItsBits) {
  Line line;
  line.commands(GetParam().commands);
  EXPECT_EQ(line.report(), GetParam().expected);
}

// The last state digit adds 8 for VFO A and 1 for MHz: 9 in the first case, 8 in the third after
// SK. In the fourth, NF takes back NO and leaves the second digit at 0.
INSTANTIATE_TEST_SUITE_P(
    States, SimReportStates,
    ::testing::Values(
        // A: AGC fast 2 + narrow blanker 1<<2; B: notch 2 + preamplifier 2<<2; C: CW group 1 +
        // VHF 1<<2; D: 2.3 kHz 2 + upper mode 8.
        ReportCase{{"AF", "BN", "G+", "NO", "M4", "W2", "AC"},
                   " 000 6:5:9   7.10000 MHz         00"},
        // VFO B in kHz below 1 MHz keeps one leading zero; LSB, 0.5 kHz, antenna 2,
        // wide blanker, AGC off, attenuator, synchronous detector.
        ReportCase{{"VB", "SK", "F500", "M2", "W0", "A2", "BW", "AO", "G-", "SO"},
                   " 000 <4804   0500.00 kHz         00"},
        ReportCase{{"SK", "F7100.5"}, " 000 302<8   7100.50 kHz         00"},
        ReportCase{{"F14.23456", "M5", "W4", "NO", "NF"}, " 000 30239  14.23456 MHz         00"},
        ReportCase{{"M3", "W6"}, " 000 30149   7.10000 MHz         00"},
        ReportCase{{"M1", "W1"}, " 000 30099   7.10000 MHz         00"}),
    talvor::testing::CaseNumber());

TEST(SimReport, ModesUseDigitsCAndD) {
  // The modes come in pairs that share the first digit. The second is 4 for the power-up
  // bandwidth, plus 8 for the upper mode of a pair: M1 gives 12, printed '<', and M2 gives 4.
  const std::pair<const char*, const char*> modes[] = {{"M1", "0<"}, {"M2", "04"}, {"M3", "14"},
                                                       {"M4", "1<"}, {"M5", "24"}, {"M6", "2<"}};
  for (const auto& [command, digits] : modes) {
    Line line;
    line.ask(command);
    EXPECT_EQ(line.report().substr(7, 2), digits) << command;
  }
}

TEST(SimReport, NameChannelAndSignal) {
  Line line;
  line.rx.addSignal(7100.5, 200);  // 0.5 kHz off: 200 - 10
  // Channel 42 is stored at 7.1 MHz before F9.58 tunes away, so 7.10000 in the report proves the
  // recall. The name is cut to seven characters, and 190 is BE in hex.
  line.commands({"NCWX.NEWS1", "PR", "42", "F9.58", "C42"});
  EXPECT_EQ(line.report(), "*042 302<9   7.10000 MHz WX.NEWS BE");
  EXPECT_EQ(line.ask("RSS"), "BE\r\n");
}

struct TuneCase {
  bool khz;
  std::string command;
  std::string frequency;  // report characters 13-20 afterwards
};

void PrintTo(const TuneCase& c, std::ostream* os) {
  *os << (c.khz ? "kHz " : "MHz ") << c.command;
}

class SimTuning : public ::testing::TestWithParam<TuneCase> {};

TEST_P(SimTuning, ReadsTheNumberInThePresentUnits) {
  Line line;
  if (GetParam().khz) line.ask("SK");
  line.ask(GetParam().command);
  EXPECT_EQ(line.report().substr(12, 8), GetParam().frequency) << GetParam().command;
}

// Both limits belong to the range: 30 and 0.1 MHz are taken, 30.00001 and 0.09999 are not. Digits
// beyond 10 Hz are rounded, not cut: 14.2345678 becomes 14.23457.
INSTANTIATE_TEST_SUITE_P(
    Commands, SimTuning,
    ::testing::Values(
        TuneCase{false, "F 14.23456 ", "14.23456"}, TuneCase{false, "F 7.", " 7.00000"},
        TuneCase{false, "F .5", " 0.50000"}, TuneCase{false, "F14.2345678", "14.23457"},
        TuneCase{false, "F30", "30.00000"}, TuneCase{false, "F0.1", " 0.10000"},
        // Outside 0.1-30 MHz, or no number: ignored.
        TuneCase{false, "F30.00001", " 7.10000"}, TuneCase{false, "F0.09999", " 7.10000"},
        TuneCase{false, "F 0.", " 7.10000"}, TuneCase{false, "FX", " 7.10000"},
        TuneCase{false, "F", " 7.10000"}, TuneCase{false, "F1.2.3", " 7.10000"},
        TuneCase{true, "F 7100.13", " 7100.13"}, TuneCase{true, "F100", " 0100.00"},
        TuneCase{true, "F999.99", " 0999.99"}, TuneCase{true, "F30000", "30000.00"},
        TuneCase{true, "F99.99", " 7100.00"}, TuneCase{true, "F30000.01", " 7100.00"}),
    talvor::testing::CaseNumber());

TEST(SimReport, StepsByTheTuningStep) {
  Line line;
  line.ask("U");
  EXPECT_EQ(line.report().substr(12, 8), " 7.10100");  // 1 kHz at power-up
  line.ask("ST0");
  line.send("U");  // bare, as the scan mode sends it
  line.run(0.1);
  EXPECT_EQ(line.report().substr(12, 8), " 7.10101");
  // ST1 steps by 0.1 kHz from wherever the tuning stands: 7.10101 less two steps is 7.10081, with
  // no rounding to a multiple of the step.
  line.commands({"ST1", "D", "D"});
  EXPECT_EQ(line.report().substr(12, 8), " 7.10081");
  // Not past the lower end of the range.
  line.commands({"F0.1", "ST2", "D"});
  EXPECT_EQ(line.report().substr(12, 8), " 0.10000");
}

TEST(SimReport, VfosAndTheirCopy) {
  Line line;
  line.commands({"F9.5", "AEB", "VB"});
  EXPECT_EQ(line.report().substr(9, 11), "1   9.50000");  // VFO B, MHz
  // F11 tunes VFO B, the selected one. VFO A still at 9.5 shows that AEB copied the value and did
  // not tie the two together.
  line.commands({"F11", "VA"});
  EXPECT_EQ(line.report().substr(9, 11), "9   9.50000");
}

TEST(SimReport, LineFeedBeforeACommandAndUnknownCommands) {
  Line line;
  EXPECT_EQ(line.ask("\nID"), "R8B\r\n");
  EXPECT_EQ(line.ask("XYZZY"), "");
  // The unknown command must leave nothing behind that would spoil the next one.
  EXPECT_EQ(line.ask("ID"), "R8B\r\n");
  Line r8a(sim::Model::R8A);
  EXPECT_EQ(r8a.ask("ID"), "R8A\r\n");
}

}  // namespace
