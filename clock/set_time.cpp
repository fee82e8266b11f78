/*
 * Runs the time setting menu, works out a local and a UTC receiver setting from one time, and
 * sends both to the receiver. The inner SETTIME loops over the menu and fills in the settings,
 * setting the PC clock too for B; the outer one supplies the program's stored options and clocks,
 * restores the status screen and then issues the two commands through TIMECMD. After E nothing is
 * sent.
 */
#include "clock/set_time.h"

#include <cctype>

#include "clock/clock_commands.h"
#include "clock/time_settings.h"
#include "display/link_notices.h"
#include "screen/status_display.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

constexpr int kColumn = 19;

void blankPromptLine(Console& con, int row) {
  con.printAt(row, kColumn, std::string(61, ' '));
}

// The cursor is placed separately because promptLine prints where it stands, while printAt would
// end by moving to the next row.
std::string askLine(Console& con, int row, const std::string& prompt) {
  con.moveCursor(row, kColumn);
  return con.promptLine(prompt);
}

// The pause does not consume the key that ends it, so that key becomes the first one of the next
// answer. The message stays until the caller blanks the row.
void refuse(Console& con, int row, const std::string& message) {
  blankPromptLine(con, row);
  con.printAt(row, kColumn, message);
  con.pauseOrKey(2);
}

void drawMenu(Console& con) {
  con.clearScreen();
  con.printAt(9, kColumn, "TALVOR Receiver Controller version 1.4");
  con.printAt(10, kColumn, "               SET TIME");
  con.printAt(14, kColumn, "              *COMMANDS*");
  con.printAt(15, kColumn, "D- DISPLAY PC TIME AND CURRENT UTC OFFSET");
  con.printAt(16, kColumn, "X- TRANSFER PC TIME TO RADIO");
  con.printAt(17, kColumn, "B- SET TIME FOR BOTH RADIO AND PC");
  con.printAt(18, kColumn, "R- SET TIME FOR RADIO ONLY");
  con.printAt(19, kColumn, "E- EXIT");
}

void showPcTime(Program& program, float offsetHours, const std::string& basis) {
  Console& con = program.console;
  con.printAt(24, kColumn,
              "   PC TIME: " + timeOfDayText(con.clock().timeOfDay()) +
                  (pcClockIsLocal(basis) ? " LOCAL TIME" : " UTC"));
  con.printAt(25, kColumn, "UTC OFFSET: " + formatMask("+##.##", offsetHours) + " HOURS");
}

EnteredKind askEnteredKind(Console& con) {
  for (;;) {
    blankPromptLine(con, 22);
    const std::string answer =
        upperCased(askLine(con, 22, "CHOOSE ENTRY OF L- LOCAL TIME OR U- UTC (L/U)>"));
    if (answer == "L") return EnteredKind::Local;
    if (answer == "U") return EnteredKind::Utc;
    refuse(con, 22, "INPUT MUST BE L OR U- TRY AGAIN");
  }
}

// Row 21 still holds the menu command and row 22 the L/U answer, so both are blanked first. The
// colons are optional, as receiverSettings drops them.
std::string askEnteredTime(Console& con, EnteredKind kind) {
  blankPromptLine(con, 21);
  blankPromptLine(con, 22);
  con.printAt(21, kColumn,
              kind == EnteredKind::Local ? "INPUT LOCAL TIME IN 24 HR FORMAT"
                                         : "INPUT COORDINATED UNIVERSAL TIME (UTC)");
  return askLine(con, 22, "(HH:MM:SS)>");
}

// The PC clock takes the setting of the time it keeps. A refusal leaves the receiver
// settings as they are: they are still sent.
void setPcClock(Program& program, const std::string& basis, const ReceiverSettings& settings) {
  Console& con = program.console;
  // An entry of 99:00:00 in the PC's own kind is folded by 24 only once, to hour 75, so
  // settingSeconds gives none and the clock is left alone.
  const auto seconds = settingSeconds(pcClockIsLocal(basis) ? settings.local : settings.utc);
  if (!seconds) {
    con.printAt(23, kColumn, "PC CLOCK NOT SET- INVALID TIME");
    con.pauseOrKey(2);
  } else if (!con.clock().setTimeOfDay(*seconds)) {
    con.printAt(23, kColumn, "PC CLOCK NOT SET- NO PERMISSION");
    con.pauseOrKey(2);
  }
}

}  // namespace

void SETTIME(Program& program, float offsetHours, std::string& localSetting,
             std::string& utcSetting, std::string& choice, std::string& basis) {
  // This changes the caller's string, even when the operator then leaves with E.
  shortenClockBasis(basis);
  Console& con = program.console;
  drawMenu(con);

  std::string entered;
  EnteredKind kind = EnteredKind::Utc;
  for (;;) {
    blankPromptLine(con, 21);
    choice = upperCased(askLine(con, 21, "*SET TIME COMMAND*>"));
    if (choice == "D") {
      showPcTime(program, offsetHours, basis);
    } else if (choice == "E") {
      return;
    } else if (choice == "B" || choice == "R") {
      kind = askEnteredKind(con);
      entered = askEnteredTime(con, kind);
      break;
    } else if (choice == "X") {
      entered = timeOfDayText(con.clock().timeOfDay());
      // A basis other than L or U counts as UTC, as the status screen's clocks take it.
      kind = pcClockIsLocal(basis) ? EnteredKind::Local : EnteredKind::Utc;
      break;
    } else {
      refuse(con, 21, "INPUT MUST BE D, X, B, R, OR E- TRY AGAIN");
    }
  }

  // With offset -5, a local entry of 12:30:00 gives local "123001" and UTC "173002".
  const ReceiverSettings settings = receiverSettings(entered, kind, offsetHours);
  localSetting = settings.local;
  utcSetting = settings.utc;
  if (choice == "B") setPcClock(program, basis, settings);
}

void SETTIME(Program& program) {
  std::string choice;
  {
    // The menu's messages are on row 23.
    const NoticePlace notices(program.display, 23, kColumn);
    SETTIME(program, program.options.utcOffsetHours, program.clocks.localSetting,
            program.clocks.utcSetting, choice, program.options.clockBasis);
  }

  // The redraw has to precede the commands, because TIMECMD writes its answer on row 21 of the
  // status screen. The UTC answer overwrites the local one there.
  redrawStatusScreen(program);

  // The local clock first: its setting carries one second less than the UTC one.
  if (choice != "E") {
    // The digits make the command longer than two characters, so TIMECMD sets the clock and then
    // reads it back. It works on commandText itself, which is therefore filled anew before each
    // call.
    program.loop.commandText = "TL" + program.clocks.localSetting;
    TIMECMD(program);
    program.loop.commandText = "TU" + program.clocks.utcSetting;
    TIMECMD(program);
  }
  program.loop.helpRedraw = true;
}

}  // namespace talvor
