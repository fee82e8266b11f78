// The clock, timer and relay commands at the COMMAND> prompt and on the SET TIME screen, run
// through the scripted runner against the receiver emulator: what the receiver gets, and what
// the message row shows.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <vector>

#include "tests/support/script_support.h"

namespace talvor::testing {
namespace {

std::string config(const std::string& offset, const std::string& basis) {
  return "COM1\r\n" + offset + ",note\r\nR8B\r\n" + basis + "\r\n";
}

struct Outcome {
  int status = 0;
  std::string out;
  std::vector<std::string> sent;  // what the receiver got for `commands`
  std::string row21;              // row 21 from column 12 on, trailing blanks dropped
};

std::string lastRow(const std::string& out, int row) {
  const std::string tag = (row < 10 ? "0" : "") + std::to_string(row) + "|";
  std::istringstream in(out);
  std::string line, found;
  while (std::getline(in, line))
    if (line.rfind(tag, 0) == 0 && line.size() >= 84) found = line.substr(3, 80);
  return found;
}

// Starts the program at `clock`, runs `setup`, then `commands`; sent covers `commands` alone.
Outcome run(const std::string& cfg, const std::string& clock, const std::string& setup,
            const std::string& commands) {
  const std::string script = "clock " + clock + "\nstart\nrun 3\n" + setup + "\nsent\nrow 30\n" +
                             commands + "\nrun 3\nscreen\nsent\n";
  ScriptResult result = runScript(script, {{"TALVOR.CFG", cfg}});
  Outcome outcome;
  outcome.status = result.status;
  outcome.out = result.out;
  // The last sent lines are the ones after the final row.
  std::istringstream in(result.out);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("> ", 0) == 0 || line.rfind("~ ", 0) == 0) {
      outcome.sent.push_back(line);
    } else {
      outcome.sent.clear();
    }
  }
  std::string row = lastRow(result.out, 21);
  row = row.size() > 11 ? row.substr(11) : "";
  outcome.row21 = row.substr(0, row.find_last_not_of(' ') + 1);
  return outcome;
}

std::vector<std::string> withoutReports(const std::vector<std::string>& sent) {
  std::vector<std::string> kept;
  for (const std::string& line : sent)
    if (line != "> RA") kept.push_back(line);
  return kept;
}

using Lines = std::vector<std::string>;

// ---- Commands typed at the prompt -------------------------------------------------------

struct PromptCase {
  const char* name;
  const char* setup;
  const char* command;
  Lines sent;
  const char* row21;
  bool exact;  // false: row21 is the start of the row only (the receiver's clocks run)
};

void PrintTo(const PromptCase& c, std::ostream* os) {
  *os << c.name;
}

class PromptCommandTest : public ::testing::TestWithParam<PromptCase> {};

TEST_P(PromptCommandTest, SendsAndShows) {
  const PromptCase& c = GetParam();
  Outcome o =
      run(config("0", "LOCAL"), "12:00:00", c.setup, std::string("line ") + c.command + "\nrun 1");
  ASSERT_EQ(o.status, 0) << o.out;
  EXPECT_EQ(o.sent, c.sent);
  if (c.exact) {
    EXPECT_EQ(o.row21, c.row21);
  } else {
    EXPECT_EQ(o.row21.substr(0, std::string(c.row21).size()), c.row21) << o.row21;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, PromptCommandTest,
    ::testing::Values(
        PromptCase{"TL", "", "TL", {"> TL", "> RA"}, "LOCAL TIME: 12:00:0", false},
        PromptCase{"TLQuery", "", "TL?", {"> TL", "> RA"}, "LOCAL TIME: 12:00:0", false},
        PromptCase{
            "TLSet", "", "TL083000", {"> TL083000", "> TL", "> RA"}, "LOCAL TIME: 08:30:00", true},
        PromptCase{"TUQuery", "", "TU?", {"> TU", "> RA"}, "UTC: 12:00:0", false},
        PromptCase{"TUSet", "", "TU221500", {"> TU221500", "> TU", "> RA"}, "UTC: 22:15:00", true},
        // The digits go to the receiver as typed; the read-back shows it kept its time.
        PromptCase{"TLSetBadDigits",
                   "",
                   "TL9999",
                   {"> TL9999", "> TL", "> RA"},
                   "LOCAL TIME: 12:00:0",
                   false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Timers, PromptCommandTest,
    ::testing::Values(
        PromptCase{"T1O", "", "T1O", {"> T1O", "> RA"}, "TIMER 1 ON: 00:00", true},
        PromptCase{"T1OQuery", "", "T1O?", {"> T1O", "> RA"}, "TIMER 1 ON: 00:00", true},
        PromptCase{
            "T1OSet", "", "T1O0800", {"> T1O0800", "> T1O", "> RA"}, "TIMER 1 ON: 08:00", true},
        PromptCase{
            "T2FSet", "", "T2F2330", {"> T2F2330", "> T2F", "> RA"}, "TIMER 2 OFF: 23:30", true},
        PromptCase{"T1FQuery",
                   "line T1F1900\nrun 1",
                   "T1F?",
                   {"> T1F", "> RA"},
                   "TIMER 1 OFF: 19:00",
                   true},
        PromptCase{
            "T2O", "line T2O0615\nrun 1", "T2O", {"> T2O", "> RA"}, "TIMER 2 ON: 06:15", true},
        // Not a timer time: sent and refreshed, no label.
        PromptCase{"T1X", "", "T1X", {"> T1X", "> RA"}, "", true},
        PromptCase{"Timer2Pair",
                   "line T2O0615\nrun 1\nline T2F2330\nrun 1",
                   "TIMER 2?",
                   {"> T2O", "> T2F", "> RA"},
                   "TIMER 2  ON: 06:15  OFF: 23:30",
                   true},
        PromptCase{"Timer1Pair",
                   "line T1O0800\nrun 1",
                   "TIMER 1",
                   {"> T1O", "> T1F", "> RA"},
                   "TIMER 1  ON: 08:00  OFF: 00:00",
                   true},
        // Too long for the pair query: the translator enables the timer.
        PromptCase{"Timer1On", "", "TIMER 1 ON", {"> TE1", "> RA"}, "", true},
        // The relay break is sent alone: no reply read, no refresh.
        PromptCase{"RelayBreakOn", "", "RELAY BREAK ON", {"> TSO"}, "", true},
        PromptCase{"TSO", "", "TSO", {"> TSO"}, "", true},
        PromptCase{"RelayBreakOff", "", "RELAY BREAK OFF", {"> TSF"}, "", true},
        PromptCase{"TSF", "", "TSF", {"> TSF"}, "", true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A receiver that does not answer a query: the label alone, or dashes for a pair.
TEST(SilentReceiverTest, ShowsNoStaleText) {
  const char* setup = "line T1O0800\nrun 1\nline TL\nrun 1";
  for (auto [command, shown] : {std::pair{"TIMER 1", "TIMER 1  ON: --:--  OFF: --:--"},
                                {"T1O", "TIMER 1 ON:"},
                                {"TL", "LOCAL TIME:"}}) {
    // The refresh waits for the receiver to answer again before the row is written.
    Outcome o =
        run(config("0", "LOCAL"), "12:00:00", setup,
            std::string("radio answer off\nline ") + command + "\nrun 1\nradio answer on\nrun 2");
    ASSERT_EQ(o.status, 0) << o.out;
    EXPECT_EQ(o.row21, shown) << command;
  }
}

// ---- The SET TIME screen ----------------------------------------------------------------

struct SetTimeCase {
  const char* name;
  const char* offset;
  const char* kind;  // "L" or "U"
  const char* entered;
  const char* local;
  const char* utc;
};

void PrintTo(const SetTimeCase& c, std::ostream* os) {
  *os << c.name;
}

class SetTimeEntryTest : public ::testing::TestWithParam<SetTimeCase> {};

TEST_P(SetTimeEntryTest, SetsBothReceiverClocks) {
  const SetTimeCase& c = GetParam();
  const std::string keys = std::string("line TIME\nrun 0.5\nline R\nrun 0.5\nline ") + c.kind +
                           "\nrun 0.5\nline " + c.entered + "\nrun 6";
  Outcome o = run(config(c.offset, "LOCAL"), "08:00:00", "", keys);
  ASSERT_EQ(o.status, 0) << o.out;
  // The local clock first, each setting read back.
  const Lines expected{std::string("> TL") + c.local, "> TL", std::string("> TU") + c.utc, "> TU"};
  EXPECT_EQ(withoutReports(o.sent), expected);
  const std::string utc(c.utc);
  EXPECT_EQ(o.row21, "UTC: " + utc.substr(0, 2) + ":" + utc.substr(2, 2) + ":" + utc.substr(4));
  // The screen was redrawn in full and R left the PC clock alone.
  EXPECT_NE(lastRow(o.out, 8).find("TALVOR Receiver Controller version 1.4"), std::string::npos);
  EXPECT_EQ(lastRow(o.out, 16).substr(0, 4), "0800");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetTimeEntryTest,
    ::testing::Values(
        SetTimeCase{"OffsetZero", "0", "L", "12:00:00", "120001", "120002"},
        SetTimeCase{"MinusFiveRollsTheDay", "-5", "L", "23:30:00", "233001", "043002"},
        SetTimeCase{"FiveAndAHalfUtcEntered", "5.5", "U", "10:00:00", "153001", "100002"},
        SetTimeCase{"FiveAndAHalfBorrowsAnHour", "5.5", "L", "12:10:00", "121001", "064002"},
        SetTimeCase{"MinusThreeAndAHalf", "-3.5", "L", "01:10:00", "011001", "044002"},
        SetTimeCase{"SecondCarriesThrough", "0", "L", "12:59:59", "130000", "130001"},
        SetTimeCase{"FourDigits", "0", "L", "1234", "123435", "123436"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

int secondsOf(const std::string& hhmmss) {
  return std::stoi(hhmmss.substr(0, 2)) * 3600 + std::stoi(hhmmss.substr(2, 2)) * 60 +
         std::stoi(hhmmss.substr(4, 2));
}

// D and X take the PC clock as the time it keeps; any basis but local counts as UTC.
TEST(SetTimeTransferTest, TakesThePcClockByItsBasis) {
  struct Case {
    const char* offset;
    const char* basis;
    int localMinusUtc;  // seconds, the settings' one second apart included
    int pcIsLocal;
  };
  for (const Case& c : {Case{"5.5", "UTC", 5 * 3600 + 1800 - 1, 0},
                        Case{"-5", "LOCAL", -5 * 3600 - 1, 1}, Case{"2", "GMT", 2 * 3600 - 1, 0}}) {
    Outcome o = run(config(c.offset, c.basis), "10:00:00", "",
                    "line TIME\nrun 0.5\nline D\nrun 0.5\nrow 24\nline X\nrun 3");
    ASSERT_EQ(o.status, 0) << o.out;
    // Row 24 as D left it: the time, then the clock it keeps.
    const std::size_t row24 = o.out.find("\n24|");
    ASSERT_NE(row24, std::string::npos) << o.out;
    const std::string shown = o.out.substr(row24 + 4, 80);
    EXPECT_EQ(shown.substr(18, 19), "   PC TIME: 10:00:0") << shown;
    const std::string kept = shown.substr(38, shown.find_last_not_of(' ') + 1 - 38);
    EXPECT_EQ(kept, c.pcIsLocal ? " LOCAL TIME" : " UTC") << c.basis;
    Lines sent = withoutReports(o.sent);
    ASSERT_EQ(sent.size(), 4u) << c.basis;
    ASSERT_EQ(sent[0].substr(0, 4), "> TL");
    ASSERT_EQ(sent[2].substr(0, 4), "> TU");
    const int local = secondsOf(sent[0].substr(4));
    const int utc = secondsOf(sent[2].substr(4));
    EXPECT_EQ(((local - utc - c.localMinusUtc) % 86400 + 86400) % 86400, 0) << c.basis;
    // The PC clock read 10:00 and a few seconds; its own setting carries 1 or 2 more.
    const int pc = c.pcIsLocal ? local : utc;
    EXPECT_GE(pc, 10 * 3600 + 1) << c.basis;
    EXPECT_LE(pc, 10 * 3600 + 10) << c.basis;
  }
}

TEST(SetTimeExitTest, SendsNothingAndRedraws) {
  Outcome o = run(config("-5", "LOCAL"), "23:30:00", "", "line TIME\nrun 0.5\nline E\nrun 6");
  ASSERT_EQ(o.status, 0) << o.out;
  EXPECT_TRUE(withoutReports(o.sent).empty()) << ::testing::PrintToString(o.sent);
  EXPECT_FALSE(o.sent.empty());
  EXPECT_NE(lastRow(o.out, 8).find("TALVOR Receiver Controller version 1.4"), std::string::npos);
  EXPECT_EQ(lastRow(o.out, 16).substr(0, 10), "2330 LOCAL");
}

}  // namespace
}  // namespace talvor::testing
