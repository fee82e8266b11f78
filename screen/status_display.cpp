#include "screen/status_display.h"

#include "radio/status_report.h"
#include "screen/clock_display.h"

namespace talvor {

bool refreshDisplay(Program& program) {
  // A refresh that clears the screen takes the clocks with it; they come back at once rather
  // than blank until the next periodic drawing.
  const bool clears = program.display.clearFirst;
  const bool refreshed = REFRESH(program);
  if (clears) {
    DisplayState& display = program.display;
    CLOCK(program, program.options.utcOffsetHours, program.options.clockBasis, display.clockRow,
          display.clockColumn);
    display.lastClockDraw = program.machine.clock.elapsed();
  }
  if (!refreshed) {
    // Given up: a cleared screen gets the last reading back with the rest of the display.
    if (clears && isValidReport(program.report.window))
      SUNITS(program, program.report.window, "RSS");
    return false;
  }
  SUNITS(program, program.report.window, "RSS");
  return true;
}

bool redrawStatusScreen(Program& program) {
  program.display.clearFirst = true;
  const bool refreshed = refreshDisplay(program);
  program.display.clearFirst = false;
  return refreshed;
}

}  // namespace talvor
