/*
 * Runs one typed receiver command from prompt to serial link. alternateCommandMode shows the list,
 * takes a line from INNSPC and lets MSG1 sort it into a kind; the kind decides whether a code goes
 * to the receiver, the refresh period changes, a clock exchange runs or nothing is sent. MSG1
 * touches neither screen nor link. The help text in kPages and the rows of kTable are not tied
 * together by code, so a new plain command needs an entry in both.
 */
#include "spectrum/alternate_commands.h"

#include <initializer_list>
#include <string_view>

#include "radio/receiver_commands.h"
#include "spectrum/line_editor.h"
#include "text/numbers.h"

namespace talvor {

namespace {

// Seconds, but also the mark for no refresh: a period at or above this value is reported as off.
constexpr double kRefreshOff = 1000000;
constexpr double kMinimumRefreshPeriod = 3;

// Each page fills all six rows that SPALTCMD writes; a row left out would be a null pointer there.
const char* const kPages[3][6] = {
    {"      *BASIC RADIO CONTROLS*  AGC FAST,AF      SYNC OFF,SF      SYNC ON, SO",
     "                              AGC SLOW,AS     BLANK OFF,BF       BW 0.5, W0",
     "       <PGDN>                 AGC OFF, AO     BLANK N,  BN       BW 1.8, W1",
     "                              ANT 1,   A1     BLANK W,  BW       BW 2.3, W2",
     "                              ANT 2,   A2     NOTCH OFF,NF       BW 4.0, W4",
     "                              ANT VHF, AC     NOTCH ON, NO       BW 6.0, W6"},
    {"      *BASIC RADIO CONTROLS*                                       USB,  M1",
     "       <PGUP>                 .XX ,ST0                             LSB,  M2",
     "       <PGDN>                 .X , ST1                             RTTY, M3",
     "                              . ,  ST2          PRE, PRE ON, G+    CW,   M4",
     "                              STEP,ST         ATTN, ATTN ON, G-    FM,   M5",
     "                                          PRE OFF, ATTN OFF, G0    AM,   M6"},
    {"      *MISCELLANEOUS*                                                      ",
     "       <PGUP>       DISPLAY FREQ, FR      SIG, RSS             NAME ON,  NA",
     "                    DISPLAY TIME, TI      BRIGHT, LAMP, LB     NAME OFF, NI",
     "                    REFRESH n, RRATE n                              TL, TL?",
     "                    REFRESH OFF, RRATE OFF                          TU, TU?",
     "                                                                           "},
};

struct Translation {
  std::initializer_list<std::string_view> typed;
  const char* command;  // nullptr: recognised, nothing is sent
};

// Rows are matched on the whole line, which keeps BW apart from BW 0.5: the first sends BW, the
// second W0.
const Translation kTable[] = {
    {{"AGC FAST", "AF"}, "AF"},
    {{"AGC SLOW", "AS"}, "AS"},
    {{"AGC OFF", "AO"}, "AO"},
    {{"ANT 1", "A1"}, "A1"},
    {{"ANT 2", "A2"}, "A2"},
    {{"ANT VHF", "AC"}, "AC"},
    {{"BW 0.5", "W0"}, "W0"},
    {{"BW 1.8", "W1"}, "W1"},
    {{"BW 2.3", "W2"}, "W2"},
    {{"BW 4.0", "W4"}, "W4"},
    {{"BW 6.0", "W6"}, "W6"},
    {{"USB", "M1"}, "M1"},
    {{"LSB", "M2"}, "M2"},
    {{"RTTY", "M3"}, "M3"},
    {{"CW", "M4"}, "M4"},
    {{"FM", "M5"}, "M5"},
    {{"AM", "M6"}, "M6"},
    {{"BLANK OFF", "BF"}, "BF"},
    {{"BLANK N", "BN"}, "BN"},
    {{"BLANK W", "BW"}, "BW"},
    {{"NOTCH OFF", "NF"}, "NF"},
    {{"NOTCH ON", "NO"}, "NO"},
    {{"PRE", "PRE ON", "G+"}, "G+"},
    {{"ATTN", "ATTN ON", "G-"}, "G-"},
    {{"PRE OFF", "ATTN OFF", "G0"}, "G0"},
    {{".XX", "ST0"}, "ST0"},
    {{".X", "ST1"}, "ST1"},
    {{".", "ST2"}, "ST2"},
    {{"STEP", "ST"}, "ST"},
    {{"SYNC OFF", "SF"}, "SF"},
    {{"SYNC ON", "SO"}, "SO"},
    // The S reading is always shown: there is nothing to send.
    {{"SIG", "RSS"}, nullptr},
    {{"NAME ON", "NA"}, "NA"},
    {{"NAME OFF", "NI"}, "NI"},
    {{"DISPLAY FREQ", "FR"}, "FR"},
    {{"DISPLAY TIME", "TI"}, "TI"},
};

bool beginsWith(std::string_view line, std::initializer_list<std::string_view> starts) {
  for (std::string_view start : starts)
    if (line.starts_with(start)) return true;
  return false;
}

}  // namespace

void SPALTCMD(Console& console, int page) {
  // Clamps instead of failing: 0 gives index 0, 2 gives 1 and 7 gives 2.
  const int index = page < 1 ? 0 : (page > 3 ? 2 : page - 1);
  for (int i = 0; i < 6; ++i) console.printAt(23 + i, 1, kPages[index][i]);
}

AlternateCommand MSG1(const std::string& line, std::string& receiverCommand) {
  // Emptied first so that a kind other than Receiver leaves no code from an earlier call.
  receiverCommand.clear();
  for (const Translation& row : kTable) {
    for (std::string_view typed : row.typed) {
      if (line != typed) continue;
      if (row.command == nullptr) return AlternateCommand::None;
      receiverCommand = row.command;
      return AlternateCommand::Receiver;
    }
  }
  // Only the start of the line counts from here on, so BRIGHT 5 also sends plain LB.
  if (beginsWith(line, {"BRIGHT", "LAMP", "LB"})) {
    receiverCommand = "LB";
    return AlternateCommand::Receiver;
  }
  if (beginsWith(line, {"REFRESH", "RRATE"})) return AlternateCommand::RefreshPeriod;
  if (beginsWith(line, {"TL", "TU"})) return AlternateCommand::ClockExchange;
  return AlternateCommand::Unrecognized;
}

void spectrumRefreshRate(Program& program, const std::string& line) {
  double& period = program.display.refreshPeriod;
  if (line.ends_with("OFF")) {
    period = kRefreshOff;
  } else {
    // Collects the digits before the first point: RRATE 12.7 gives 12, and REFRESH 2 gives 2,
    // which is then raised to 3.
    std::string digits;
    for (char c : line) {
      if (c == '.') break;
      if (c >= '0' && c <= '9') digits += c;
    }
    period = textToNumber(digits);
    if (period < kMinimumRefreshPeriod) period = kMinimumRefreshPeriod;
  }
  Console& console = program.console;
  console.CLR22END();
  console.moveCursor(28, 12);
  if (period == kMinimumRefreshPeriod) {
    console.printText("REFRESH RATE IS ");
    console.printFormatted("#", period);
    console.printLine(" SEC (MINIMUM)");
  } else if (period >= kRefreshOff) {
    console.printLine("REFRESH IS OFF");
  } else {
    console.printText("REFRESH RATE IS ");
    console.printFormatted("#######", period);
    console.printLine(" SEC");
  }
  console.pauseOrKey(2);
}

void spectrumClockExchange(Program& program, const std::string& typed) {
  SerialLink& link = program.link;
  // TL? and TL are the same query: a line ending in a question mark is cut to two characters. A
  // longer line without one, such as a setting, goes out as typed.
  const std::string line = typed.ends_with("?") ? typed.substr(0, 2) : typed;
  // Drops bytes still waiting on the link, so they are not read as the reply.
  link.flushInput();
  const std::string reply = relayQuery(link, line);
  Console& console = program.console;
  console.CLR22END();
  // A setting matches neither test, so its reply is not shown.
  if (line == "TL") console.printAt(28, 12, "LOCAL TIME: " + reply);
  if (line == "TU") console.printAt(28, 12, "UTC: " + reply);
  console.pauseOrKey(3);
}

void alternateCommandMode(Program& program, SpectrumState& state) {
  Console& console = program.console;
  console.CLR22END();
  int page = 1;
  SPALTCMD(console, page);
  for (;;) {
    console.blankRow(21);
    // The period is parked at off while the operator types and put back before the command runs;
    // restoring it later would overwrite what spectrumRefreshRate sets.
    const double period = program.display.refreshPeriod;
    program.display.refreshPeriod = kRefreshOff;
    const std::string line = INNSPC(program, state, 1, page, "COMMAND>", 21, 8);
    program.display.refreshPeriod = period;
    if (line.empty()) break;
    if (line == "I" || line == "Q") {
      console.CLR22END();
      continue;
    }
    std::string command;
    switch (MSG1(line, command)) {
      case AlternateCommand::Unrecognized:
        console.printAt(21, 8, "UNRECOGNIZED COMMAND");
        console.pauseOrKey(2);
        break;
      case AlternateCommand::RefreshPeriod:
        spectrumRefreshRate(program, line);
        break;
      case AlternateCommand::ClockExchange:
        spectrumClockExchange(program, line);
        break;
      case AlternateCommand::None:
        break;
      case AlternateCommand::Receiver:
        relayCode(program.link, command);
        break;
    }
    break;
  }
  console.blankRow(21);
  console.CLR22END();
}

}  // namespace talvor
