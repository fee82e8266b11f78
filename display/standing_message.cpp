/*
 * Keeps one message in the display state so that it can be drawn again after the screen under it
 * has changed; row 0 means there is none.
 */
#include "display/standing_message.h"

namespace talvor {

void showStandingMessage(Program& program, int row, int column, const std::string& text) {
  DisplayState& display = program.display;
  display.standingRow = row;
  display.standingColumn = column;
  display.standingText = text;
  redrawStandingMessage(program);
}

void redrawStandingMessage(Program& program) {
  const DisplayState& display = program.display;
  if (display.standingRow == 0) return;
  Console& console = program.console;
  // A redraw can fall in the middle of other output, so the cursor goes back to where that output
  // continues.
  const int row = console.cursorRow();
  const int column = console.cursorColumn();
  console.printAt(display.standingRow, display.standingColumn, display.standingText);
  console.moveCursor(row, column);
}

void forgetStandingMessage(Program& program) {
  program.display.standingRow = 0;
  program.display.standingText.clear();
}

}  // namespace talvor
