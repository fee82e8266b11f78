/*
 * Draws the signal reading as two lines in a small frame, and removes it again. SUNITS converts
 * and records the value from a report; signalStrengthCommand asks for the level, waits for a
 * report through REFRESH and hands it to SUNITS.
 */
#include "screen/s_meter_display.h"

#include "display/status_frame.h"
#include "radio/receiver_commands.h"
#include "radio/s_meter.h"
#include "radio/status_report.h"
#include "screen/status_refresh.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

void SUNITS(Program& program, const std::string& reportText, const std::string& mode) {
  const int value = HEXDEC(reportText);
  program.report.lastRawSignal = value;
  ++program.report.signalReadings;
  const SMeterLines lines = sMeterReading(program.sUnits, value);
  Console& console = program.console;
  console.printAt(10, 2, lines.first);
  console.printAt(11, 2, lines.second);
  // Drawn again with each reading, since BLANKSUN or a cleared screen may have removed the frame.
  console.drawBox(2, 140, 68, 176, kFrameColour);
  if (mode == "RSSS") {
    console.moveCursor(21, 12);
    console.printText("RAW SIGNAL STRENGTH: " + numberToText(static_cast<float>(value)) + " ");
  }
}

void BLANKSUN(Program& program) {
  for (int row = 9; row <= 12; ++row) program.console.printAt(row, 1, std::string(9, ' '));
}

void CLRMETER(Program& program) {
  program.console.printAt(10, 2, std::string(7, ' '));
  program.console.printAt(11, 2, std::string(7, ' '));
}

void signalStrengthCommand(Program& program) {
  std::string command = program.loop.commandText;
  // Commands beginning "SIG" act as plain RSS, so only RSSS shows the raw value and pauses.
  if (startsWith(command, "SIG")) command = "RSS";
  SerialLink& link = program.link;
  Console& console = program.console;
  requestSignalLevel(link);
  console.blankRow(22);
  // When the wait is given up, no new reading is drawn or counted.
  if (!REFRESH(program)) return;
  SUNITS(program, program.report.window, command);
  if (command == "RSSS") {
    console.pauseOrKey(10);
    console.blankRow(21);
  }
}

}  // namespace talvor
