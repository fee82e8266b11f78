// What the command loop sends to the receiver for each kind of command, in the order in
// which commands are recognised, through the scripted runner and its emulator.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/script_support.h"

namespace talvor::testing {
namespace {

// Starts the program, lets it wake the receiver, then runs `steps`; the output after the
// wake-up.
std::string afterWakeUp(const std::string& steps) {
  ScriptResult result = runScript("start\nrun 4\nsent\nstate\n" + steps);
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  std::size_t mark = result.out.find("running\n");
  return mark == std::string::npos ? "" : result.out.substr(mark + 8);
}

// The lines the receiver received for one typed command.
std::string sentFor(const std::string& command) {
  return sentLines(afterWakeUp("line " + command + "\nrun 3\nsent\n"));
}

struct SentCase {
  const char* command;
  const char* sent;
};

TEST(CommandLoop, EachCommandSendsWhatItsPlaceInTheOrderGives) {
  const std::vector<SentCase> cases = {
      // Plain controls: the code, then a status refresh.
      {"AGC FAST", "> AF\n> RA\n"},
      {"agc fast", "> AF\n> RA\n"},
      {"FR", "> FR\n> RA\n"},
      {"FM", "> M5\n> RA\n"},
      {"F14.2", "> F 14.2\n> RA\n"},
      {"FOO", "> F 0.\n> RA\n"},
      {"CLEAR", "> CLEAR\n> RA\n"},
      {"EC12", "> EC12\n> RA\n"},
      {"MHZ", "> SM\n> RA\n"},
      {"TIMER 1 ON", "> TE1\n> RA\n"},
      {"STEP 10", "> SSU\n> RA\n"},
      // Withheld receiver commands: a blank line instead.
      {"SC", ">  \n> RA\n"},
      {"EA1", ">  \n> RA\n"},
      {"LDX", ">  \n> RA\n"},
      // The dispatcher's own rows.
      {"POWER ON", "> PO\n> RA\n"},
      {"PO", "> PO\n> RA\n"},
      {"", "> RA\n"},
      {"REPORT", "> RA\n"},
      {"ID", "> ID\n> RA\n"},
      {"RSL", "> RSL\n> RA\n"},
      {"TSF", "> TSF\n"},
      {"RELAY BREAK ON", "> TSO\n"},
      {"REFRESH 30", ""},
      // The scan form is up: only the VFO and the report mode went out.
      {"SCAN", "> VA\n> OO\n"},
      {"SCAN START", "> VA\n> OO\n"},
      {"SCO", "> VA\n> OO\n"},
      // The spectrum display: its output mode, then its form waits.
      {"SPECTRUM", "> OO\n"},
      {"SPECIAL", "> OO\n"},
      // Modes of later issues send nothing.
      {"SCHED", ""},
      {"SCAN LIST SPECIAL", ""},
      // The A-B special form refreshes the status first.
      {"SCNAB", "> RA\n"},
      // Unrecognized: only the refresh.
      {" ID", "> RA\n"},
      {"CH9", "> RA\n"},
      {"CTX", "> RA\n"},
      {"30HZ", "> RA\n"},
      {"FRED", "> RA\n"},
  };
  for (const SentCase& c : cases) EXPECT_EQ(sentFor(c.command), c.sent) << "'" << c.command << "'";
}

TEST(CommandLoop, StoreChannelSendsTheTypedChannelOnItsOwnLine) {
  EXPECT_EQ(sentLines(afterWakeUp("line STORE CH\nrun 0.5\nline 12x\nrun 1\nsent\n")),
            "> PR\n> 12X\n> RA\n");
  // PRINT begins with PR, so it is taken as STORE CH.
  EXPECT_EQ(sentLines(afterWakeUp("line PRINT\nrun 0.5\nline 7\nrun 1\nsent\n")),
            "> PR\n> 7\n> RA\n");
}

TEST(CommandLoop, NameChannelSendsTheNameCutAndWithoutBlanks) {
  EXPECT_EQ(sentLines(afterWakeUp("line NAME CH\nrun 0.5\nline wx news 1\nrun 1\nsent\n")),
            "> NCWX.NEWS\n> RA\n");
  EXPECT_EQ(sentLines(afterWakeUp("line NC\nrun 0.5\nline\nrun 1\nsent\n")), "> NC\n> RA\n");
}

TEST(CommandLoop, EndClosesThePortAndEndsAfterThreeSeconds) {
  for (const char* command : {"END", "EXIT"}) {
    std::string out =
        afterWakeUp("line " + std::string(command) + "\nrun 2\nstate\nrun 2\nstate\nsent\n");
    EXPECT_EQ(out, "running\nended\n") << command;
  }
}

TEST(CommandLoop, PowerOffSendsPfAndEndsAtOnce) {
  EXPECT_EQ(afterWakeUp("line POWER OFF\nrun 0.5\nstate\nsent\n"), "ended\n> PF\n");
  EXPECT_EQ(afterWakeUp("line PF\nrun 0.5\nstate\n"), "ended\n");
}

TEST(CommandLoop, ScanChoicesReachTheReceiverAndTheProgramGoesOn) {
  EXPECT_EQ(sentFor("SCAN LIST"), "> S2\n> RA\n");
  EXPECT_EQ(afterWakeUp("line S4\nrun 1\nline SHELL\nrun 1\nstate\n"), "running\n");
}

// The rows of the screen the output printed, by number.
std::vector<std::string> rowsIn(const std::string& out) {
  std::vector<std::string> rows(31);
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.size() == 84 && line[2] == '|')
      rows[std::stoul(line.substr(0, 2))] = line.substr(3, 80);
  }
  return rows;
}

TEST(CommandLoop, APageOverwritesTheWholePanel) {
  // Page 1 has text in row 28, page 3 none.
  std::vector<std::string> rows = rowsIn(afterWakeUp("key PgDn 2\nrun 0.3\nscreen\n"));
  EXPECT_EQ(rows[23],
            "      *BASIC RADIO CONTROLS*                                  POWER OFF, PF     ");
  EXPECT_EQ(rows[28], std::string(80, ' '));
}

TEST(CommandLoop, LongScanListContinuesUnderItsStart) {
  std::vector<std::string> rows =
      rowsIn(afterWakeUp("line SL123456789,123456789,123456789,12345\nrun 1.5\n"
                         "line RSL\nrun 1\nscreen\n"));
  EXPECT_EQ(rows[21].substr(11, 41), "SCAN LIST: 123456789,123456789,123456789,");
  EXPECT_EQ(rows[22].substr(11, 20), "           12345    ");
}

}  // namespace
}  // namespace talvor::testing
