/*
 * Turns a command into the one code for the receiver by walking a fixed table of rules and
 * stopping at the first that fits. Each rule pairs a way of matching with a way of making the
 * result, so a plain control needs only a table row. translateCommand decides; MESSG hands it the
 * current units and then carries out what the decision asks for, the name dialogue or the rate
 * setting. A command that no rule fits gives an empty code, not an error.
 */
#include "core/translator.h"

#include <array>
#include <string_view>

#include "radio/controls.h"
#include "screen/channel_name_prompt.h"
#include "screen/periodic.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

enum class Match {
  Equals,        // the whole command is one of the texts
  Begins,        // the command begins with one of the texts, but not with an exception
  HertzOrUnits,  // ends with "HZ", or is "SM" or "SK"
};

enum class Yields {
  Code,         // the rule's code
  Unchanged,    // the command itself
  Tuning,       // "F" + the frequency
  Name,         // "NC" + a name asked for
  Units,        // "SM" / "SK", or "" for any other hertz text
  RefreshRate,  // no code; the rate is set
};

// Unused places in `texts` and `except` stay empty, and fits() skips them. The views point at
// string literals, so the table owns no text.
struct Rule {
  Match match;
  std::array<std::string_view, 3> texts;
  Yields yields = Yields::Code;
  std::string_view code = {};
  std::array<std::string_view, 2> except = {};
};

constexpr Rule equals(std::array<std::string_view, 3> texts, std::string_view code) {
  return {Match::Equals, texts, Yields::Code, code};
}

// A code matters only with Yields::Code; for the other results it stays empty and is not read.
constexpr Rule begins(std::array<std::string_view, 3> texts, Yields yields,
                      std::string_view code = {}, std::array<std::string_view, 2> except = {}) {
  return {Match::Begins, texts, yields, code, except};
}

// The order is the meaning: "FR" and "FM" must be seen before the tuning rule is, "CW"
// before the channel rule, "STEP 10" after "STEP".
constexpr std::array kRules = {
    equals({"AGC FAST", "AF"}, "AF"),
    equals({"AGC SLOW", "AS"}, "AS"),
    equals({"AGC OFF", "AO"}, "AO"),
    equals({"ANT 1", "A1"}, "A1"),
    equals({"ANT 2", "A2"}, "A2"),
    equals({"ANT VHF", "AC"}, "AC"),
    equals({"BW 0.5", "W0"}, "W0"),
    equals({"BW 1.8", "W1"}, "W1"),
    equals({"BW 2.3", "W2"}, "W2"),
    equals({"BW 4.0", "W4"}, "W4"),
    equals({"BW 6.0", "W6"}, "W6"),
    begins({"F"}, Yields::Tuning, {}, {"FR", "FM"}),
    equals({"USB", "M1"}, "M1"),
    equals({"LSB", "M2"}, "M2"),
    equals({"RTTY", "M3"}, "M3"),
    equals({"CW", "M4"}, "M4"),
    equals({"FM", "M5"}, "M5"),
    equals({"AM", "M6"}, "M6"),
    equals({"BLANK OFF", "BF"}, "BF"),
    equals({"BLANK N", "BN"}, "BN"),
    equals({"BLANK W", "BW"}, "BW"),
    equals({"NOTCH OFF", "NF"}, "NF"),
    equals({"NOTCH ON", "NO"}, "NO"),
    equals({"PRE", "PRE ON", "G+"}, "G+"),
    equals({"ATTN", "ATTN ON", "G-"}, "G-"),
    equals({"PRE OFF", "ATTN OFF", "G0"}, "G0"),
    equals({".XX", "ST0"}, "ST0"),
    equals({".X", "ST1"}, "ST1"),
    equals({".", "ST2"}, "ST2"),
    equals({"STEP", "ST"}, "ST"),
    equals({"SYNC OFF", "SF"}, "SF"),
    equals({"SYNC ON", "SO"}, "SO"),
    equals({"UP", "U"}, "U"),
    equals({"DOWN", "D"}, "D"),
    equals({"VFO A", "VA"}, "VA"),
    equals({"VFO B", "VB"}, "VB"),
    equals({"A=B", "AEB"}, "AEB"),
    begins({"EC"}, Yields::Unchanged),
    equals({"MEM TUNE ON", "CTO"}, "CTO"),
    equals({"MEM TUNE OFF", "CTF"}, "CTF"),
    Rule{Match::Equals, {"NAME CH", "NC"}, Yields::Name},
    equals({"NAME ON", "NA"}, "NA"),
    equals({"NAME OFF", "NI"}, "NI"),
    begins({"C"}, Yields::Unchanged, {}, {"CT", "CH"}),
    equals({"SCAN MEM", "S1"}, "S1"),
    equals({"SCAN LIST", "S2"}, "S2"),
    equals({"SCAN A-B", "S3"}, "S3"),
    equals({"SCAN SEEK", "S4"}, "S4"),
    equals({"SCAN TIME", "S5"}, "S5"),
    equals({"SCAN CARR", "S6"}, "S6"),
    // The receiver's own SC, EA and LD commands are withheld: a blank line goes instead.
    equals({"SC"}, " "),
    equals({"VFO LIMIT A", "SA"}, "SA"),
    equals({"VFO LIMIT B", "SB"}, "SB"),
    begins({"SL"}, Yields::Unchanged),
    equals({"TIMER 1 OFF", "TD1"}, "TD1"),
    equals({"TIMER 2 OFF", "TD2"}, "TD2"),
    equals({"TIMER 1 ON", "TE1"}, "TE1"),
    equals({"TIMER 2 ON", "TE2"}, "TE2"),
    equals({"TIMER RELAY OFF", "TF"}, "TF"),
    equals({"TIMER RELAY ON", "TO"}, "TO"),
    equals({"LOCK ON", "LOCK", "LO"}, "LO"),
    equals({"LOCK OFF", "UNLOCK", "LF"}, "LF"),
    equals({"STEP 10", "SSU"}, "SSU"),
    equals({"STEP 9", "SSE"}, "SSE"),
    Rule{Match::HertzOrUnits, {}, Yields::Units},
    equals({"DISPLAY FREQ", "FR"}, "FR"),
    equals({"DISPLAY TIME", "TI"}, "TI"),
    begins({"BRIGHT"}, Yields::Code, "LB"),
    equals({"LAMP", "LB"}, "LB"),
    begins({"EA"}, Yields::Code, " "),
    begins({"LD"}, Yields::Code, " "),
    begins({"REFRESH", "RRATE"}, Yields::RefreshRate),
};

// The == tests are exact in case and spacing: "USB" fits its rule, "usb" or "USB " does not.
bool fits(const Rule& rule, std::string_view command) {
  switch (rule.match) {
    case Match::Equals:
      // An empty command would equal the padding of a rule with fewer than three texts, so empty
      // texts are passed over.
      for (std::string_view text : rule.texts)
        if (!text.empty() && command == text) return true;
      return false;
    case Match::Begins:
      // Exceptions come first and leave the command to the rest of the table: "FM" begins with "F"
      // but is refused here, and so reaches the rule that gives "M5".
      for (std::string_view text : rule.except)
        if (!text.empty() && startsWith(command, text)) return false;
      // An empty text is a prefix of any command, so unskipped padding would make the rule fit
      // everything.
      for (std::string_view text : rule.texts)
        if (!text.empty() && startsWith(command, text)) return true;
      return false;
    case Match::HertzOrUnits:
      // Longer text such as "7200KHZ" fits too; the Units result tells it from a bare unit.
      return command.ends_with("HZ") || command == "SM" || command == "SK";
  }
  return false;
}

}  // namespace

// Traced through the table: "CW" stops at its own rule and gives "M4", "C5" goes on to the channel
// rule and stays "C5", and "CH5" is an exception there, fits nothing later and gives "".
Translation translateCommand(const std::string& commandText, const std::string& units) {
  for (const Rule& rule : kRules) {
    if (!fits(rule, commandText)) continue;
    switch (rule.yields) {
      case Yields::Code:
        // A withheld command gives " " here, which a caller can tell from the "" of a command that
        // is no plain control.
        return {Translation::Kind::Code, std::string(rule.code)};
      case Yields::Unchanged:
        return {Translation::Kind::Code, commandText};
      case Yields::Tuning:
        // The command goes in whole, its "F" included; a lone "F" comes this way too.
        return {Translation::Kind::Code, tuningCode(units, commandText)};
      case Yields::Name:
        // The code stays empty: the dialogue needs the Program, which only MESSG has.
        return {Translation::Kind::AskName, ""};
      case Yields::Units:
        if (commandText == "MHZ" || commandText == "SM") return {Translation::Kind::Code, "SM"};
        if (commandText == "KHZ" || commandText == "SK") return {Translation::Kind::Code, "SK"};
        // Returning ends the search, so "7200KHZ" gives "" without the later rules being tried.
        return {Translation::Kind::Code, ""};
      case Yields::RefreshRate:
        return {Translation::Kind::SetRefreshRate, ""};
    }
  }
  return {Translation::Kind::Code, ""};
}

std::string MESSG(Program& program, const std::string& commandText) {
  Translation translation = translateCommand(commandText, program.radio.units);
  switch (translation.kind) {
    case Translation::Kind::AskName:
      return askChannelName(program);
    case Translation::Kind::SetRefreshRate:
      // The whole command is passed on because the Translation carries no rate.
      setRefreshRate(program, commandText);
      return "";
    case Translation::Kind::Code:
      break;
  }
  return translation.code;
}

}  // namespace talvor
