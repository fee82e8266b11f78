/*
 * Checks the translation of typed commands into receiver codes with tables of commands and
 * expected results. The tables go through one helper that compares both the code and the kind of
 * the translation. They cover the fixed commands, the prefix rules, the commands that yield no
 * code, the ones the program must carry out itself, and tuning. Several rows pin down which rule
 * wins when more than one could match.
 */
#include "core/translator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talvor {
namespace {

using Kind = Translation::Kind;

// The kind defaults to Code, so a row with an empty code and no kind expects Kind::Code with
// nothing in it: an unmatched command has no kind of its own.
struct Case {
  const char* command;
  const char* code;
  Kind kind = Kind::Code;
};

// The checks do not stop the loop, so one run reports all the failing rows, named by their
// command. The units matter to the tuning rows, which are run with both M and K.
void expectTranslations(const std::vector<Case>& cases, const std::string& units = "M") {
  for (const Case& c : cases) {
    Translation t = translateCommand(c.command, units);
    EXPECT_EQ(t.code, c.code) << "command '" << c.command << "'";
    EXPECT_EQ(t.kind, c.kind) << "command '" << c.command << "'";
  }
}

// Short codes translate to themselves, so a command already in code form passes unchanged. Some
// spellings sit close together: BW alone is the code of BLANK W while BW 0.5 gives W0, and STEP
// gives ST while STEP 10 gives SSU. PRE OFF and ATTN OFF share G0.
TEST(Translator, EveryLongFormAndShortCode) {
  expectTranslations({
      {"AGC FAST", "AF"},  {"AF", "AF"},
      {"AGC SLOW", "AS"},  {"AS", "AS"},
      {"AGC OFF", "AO"},   {"AO", "AO"},
      {"ANT 1", "A1"},     {"A1", "A1"},
      {"ANT 2", "A2"},     {"A2", "A2"},
      {"ANT VHF", "AC"},   {"AC", "AC"},
      {"BW 0.5", "W0"},    {"W0", "W0"},
      {"BW 1.8", "W1"},    {"W1", "W1"},
      {"BW 2.3", "W2"},    {"W2", "W2"},
      {"BW 4.0", "W4"},    {"W4", "W4"},
      {"BW 6.0", "W6"},    {"W6", "W6"},
      {"USB", "M1"},       {"M1", "M1"},
      {"LSB", "M2"},       {"M2", "M2"},
      {"RTTY", "M3"},      {"M3", "M3"},
      {"CW", "M4"},        {"M4", "M4"},
      {"FM", "M5"},        {"M5", "M5"},
      {"AM", "M6"},        {"M6", "M6"},
      {"BLANK OFF", "BF"}, {"BF", "BF"},
      {"BLANK N", "BN"},   {"BN", "BN"},
      {"BLANK W", "BW"},   {"BW", "BW"},
      {"NOTCH OFF", "NF"}, {"NF", "NF"},
      {"NOTCH ON", "NO"},  {"NO", "NO"},
      {"PRE", "G+"},       {"PRE ON", "G+"},
      {"G+", "G+"},        {"ATTN", "G-"},
      {"ATTN ON", "G-"},   {"G-", "G-"},
      {"PRE OFF", "G0"},   {"ATTN OFF", "G0"},
      {"G0", "G0"},        {".XX", "ST0"},
      {"ST0", "ST0"},      {".X", "ST1"},
      {"ST1", "ST1"},      {".", "ST2"},
      {"ST2", "ST2"},      {"STEP", "ST"},
      {"ST", "ST"},        {"SYNC OFF", "SF"},
      {"SF", "SF"},        {"SYNC ON", "SO"},
      {"SO", "SO"},        {"UP", "U"},
      {"U", "U"},          {"DOWN", "D"},
      {"D", "D"},          {"VFO A", "VA"},
      {"VA", "VA"},        {"VFO B", "VB"},
      {"VB", "VB"},        {"A=B", "AEB"},
      {"AEB", "AEB"},      {"MEM TUNE ON", "CTO"},
      {"CTO", "CTO"},      {"MEM TUNE OFF", "CTF"},
      {"CTF", "CTF"},      {"NAME ON", "NA"},
      {"NA", "NA"},        {"NAME OFF", "NI"},
      {"NI", "NI"},        {"SCAN MEM", "S1"},
      {"S1", "S1"},        {"SCAN LIST", "S2"},
      {"S2", "S2"},        {"SCAN A-B", "S3"},
      {"S3", "S3"},        {"SCAN SEEK", "S4"},
      {"S4", "S4"},        {"SCAN TIME", "S5"},
      {"S5", "S5"},        {"SCAN CARR", "S6"},
      {"S6", "S6"},        {"VFO LIMIT A", "SA"},
      {"SA", "SA"},        {"VFO LIMIT B", "SB"},
      {"SB", "SB"},        {"TIMER 1 OFF", "TD1"},
      {"TD1", "TD1"},      {"TIMER 2 OFF", "TD2"},
      {"TD2", "TD2"},      {"TIMER 1 ON", "TE1"},
      {"TE1", "TE1"},      {"TIMER 2 ON", "TE2"},
      {"TE2", "TE2"},      {"TIMER RELAY OFF", "TF"},
      {"TF", "TF"},        {"TIMER RELAY ON", "TO"},
      {"TO", "TO"},        {"LOCK ON", "LO"},
      {"LOCK", "LO"},      {"LO", "LO"},
      {"LOCK OFF", "LF"},  {"UNLOCK", "LF"},
      {"LF", "LF"},        {"STEP 10", "SSU"},
      {"SSU", "SSU"},      {"STEP 9", "SSE"},
      {"SSE", "SSE"},      {"MHZ", "SM"},
      {"SM", "SM"},        {"KHZ", "SK"},
      {"SK", "SK"},        {"DISPLAY FREQ", "FR"},
      {"FR", "FR"},        {"DISPLAY TIME", "TI"},
      {"TI", "TI"},        {"BRIGHT", "LB"},
      {"BRIGHTER", "LB"},  {"LAMP", "LB"},
      {"LB", "LB"},
  });
}

// Commands starting with EC, SL or C pass whole, even as a bare prefix, which is why CLEAR comes
// out as it went in. The withheld ones give a single blank, which is not the same as the empty
// code of an unmatched command.
TEST(Translator, PrefixRulesPassTheCommandOrWithholdIt) {
  expectTranslations({
      {"EC123", "EC123"},
      {"EC", "EC"},
      {"C123", "C123"},
      {"CLEAR", "CLEAR"},
      {"C", "C"},
      {"SL1,2,3", "SL1,2,3"},
      // The receiver's SC, EA and LD commands go out as one blank.
      {"SC", " "},
      {"EA1", " "},
      {"EA", " "},
      {"LDX", " "},
  });
}

// Near misses of the other tables: CTX beside CTO, FMX beside FM, TIMER 1 without ON or OFF. FRED
// and FMX are not taken as tuning either, although FOO is. Matching is exact, so a leading or
// trailing blank is enough to lose a command.
TEST(Translator, CommandsLeftToTheDispatcherGiveNoCode) {
  expectTranslations({
      // CH and CT are not channel recalls; they end in the dispatcher.
      {"CH9", ""},
      {"CHD", ""},
      {"CTX", ""},
      {"FRED", ""},
      {"FMX", ""},
      {"30HZ", ""},
      {"10 MHZ", ""},
      // A hertz text stops the translator before the refresh rule.
      {"REFRESHZ", ""},
      {"LDHZ", ""},
      {"", ""},
      {" ID", ""},
      {"ID", ""},
      {"PRINT", ""},
      {"TIMER 1", ""},
      {"TIMER 1?", ""},
      {"SCAN", ""},
      {"SCNAB", ""},
      {"TSF", ""},
      {"PF", ""},
      {"PO", ""},
      {"GO ABC", ""},
      {"agc fast", ""},   // the loop upper-cases; the rules see capitals only
      {"AGC FAST ", ""},  // nothing is trimmed
  });
}

// The kind carries the request here and the code stays empty. The refresh commands match by their
// beginning, with or without a blank before the rate, while NC must stand alone.
TEST(Translator, NamingAndRefreshRateNeedTheProgram) {
  expectTranslations({
      {"NAME CH", "", Kind::AskName},
      {"NC", "", Kind::AskName},
      {"REFRESH", "", Kind::SetRefreshRate},
      {"REFRESH 30", "", Kind::SetRefreshRate},
      {"RRATE OFF", "", Kind::SetRefreshRate},
      {"RRATE2.9", "", Kind::SetRefreshRate},
  });
  // A name typed after NC is not the naming command, and no other rule takes it.
  expectTranslations({{"NCABC", ""}});
}

// With M the number keeps up to five decimals, so 14.235678 becomes 14.23568. Blanks inside it are
// ignored, a text without digits counts as 0, and a whole number still ends in a point. The blank
// after F is the place of the sign, which is why -3 gives F-3. without one.
TEST(Translator, TuningTakesTheRestInTheReceiverUnits) {
  expectTranslations({
      {"F14.2", "F 14.2"},
      {"F7", "F 7."},
      {"F.5", "F .5"},
      {"F14.235678", "F 14.23568"},
      {"F 1 4.2", "F 14.2"},
      {"FOO", "F 0."},
      {"F", "F 0."},
      {"F-3", "F-3."},
  });
  // With K two decimals are kept and trailing zeros dropped: 7100.004 rounds to 7100.00 and is
  // sent as 7100., and 7100.126 goes up to 7100.13. 14235.125 lies exactly half-way and ends at
  // the even digit, 14235.12. The MHZ suffix is dropped without converting the value, so 14.2
  // stays 14.2 in these units too.
  expectTranslations(
      {
          {"F7100.004", "F 7100."},
          {"F7100.126", "F 7100.13"},
          {"F14235.125", "F 14235.12"},
          {"F14.2MHZ", "F 14.2"},  // the tuning rule comes before the hertz rule
      },
      "K");
}

}  // namespace
}  // namespace talvor
