// TL and TU: the receiver's local and UTC clocks, asked for or set and read back.
#include "clock/time_commands.h"

#include "clock/receiver_query.h"
#include "screen/status_display.h"

namespace talvor {

void TIMECMD(Program& program) {
  std::string& command = program.loop.commandText;
  if (!command.empty() && command.back() == '?') command = command.substr(0, 2);
  const std::string query = command.substr(0, 2);

  queryReceiver(program, command);
  // A setting is read back, so that the line shows what the receiver now holds.
  if (command.size() != 2) queryReceiver(program, query);

  Console& con = program.console;
  con.blankRow(22);
  refreshDisplay(program);
  con.moveCursor(21);
  con.printLine(std::string(80, ' '));
  if (query == "TL") {
    con.printAt(21, 12, "LOCAL TIME: " + program.loop.replyText);
  } else if (query == "TU") {
    con.printAt(21, 12, "UTC: " + program.loop.replyText);
  }
}

}  // namespace talvor
