#include "screen/status_display.h"

#include "display/clock_display.h"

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
  // Given up, the window holds the last valid report again (or nothing, when none has come):
  // a cleared screen gets that reading back with the rest of the display.
  const bool meterShown = refreshed || (clears && !program.report.window.empty());
  if (meterShown) SUNITS(program, program.report.window, "RSS");
  return refreshed;
}

bool redrawStatusScreen(Program& program) {
  program.display.clearFirst = true;
  const bool refreshed = refreshDisplay(program);
  program.display.clearFirst = false;
  return refreshed;
}

}  // namespace talvor
