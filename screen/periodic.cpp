/*
 * Does the timed work of a waiting prompt: it retries a lost link, draws the clock and refreshes
 * the status display when each falls due. The caller keeps the time of the last refresh and passes
 * it to each pass, while the time of the last clock drawing lives in the display state.
 * untilPeriodicWork works out from those same times how long a loop may sleep, so a changed period
 * has to reach both functions.
 */
#include "screen/periodic.h"

#include <algorithm>
#include <cmath>

#include "display/clock_display.h"
#include "display/link_notices.h"
#include "display/standing_message.h"
#include "radio/status_report.h"
#include "screen/help_pages.h"
#include "screen/s_meter_display.h"
#include "screen/status_display.h"
#include "screen/status_refresh.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

constexpr double kClockPeriod = 5;
constexpr double kMinimumRefreshPeriod = 3;
constexpr double kRefreshOff = 1000000;

// The name of the entry a list scan tuned last stays while the receiver is still near it.
void drawGoName(Program& program) {
  const DisplayState& display = program.display;
  // The limits are a factor of 1000 apart to suit the unit in use. The small excess over 2.5
  // absorbs float rounding: with units "K", 5002.5 against 5000 still keeps the name.
  const float tolerance = program.radio.units == "K" ? 2.51f : 0.00251f;
  const float goFrequency = textToNumber(display.goFrequencyText);
  const float tuned = textToNumber(reportCharacters(program.report.window, 13, 8));
  Console& console = program.console;
  console.moveCursor(13, 21);
  if (std::fabs(goFrequency - tuned) <= tolerance) {
    // The field is 50 characters wide, like the blanks in the other branch, so a short name leaves
    // nothing of a longer one behind.
    console.printFormatted("\\" + std::string(48, ' ') + "\\", display.goNameText);
    console.printLine();
  } else {
    console.printLine(std::string(50, ' '));
  }
}

// The device came back at COMMAND>: the whole screen as a clearing refresh draws it, with
// the command summary page that was up.
void redrawAfterReconnect(Program& program, double& lastRefresh) {
  DisplayState& display = program.display;
  display.redrawAfterReconnect = false;
  // This clears the screen, so the summary page and the standing message can only be drawn after
  // it.
  redrawStatusScreen(program);
  if (program.loop.pagingEnabled) R8ACMDS(program, program.loop.helpPage);
  redrawStandingMessage(program);
  lastRefresh = program.machine.clock.elapsed();
}

}  // namespace

// The shortest period that applies wins, and a cap or follow period of zero or less counts as
// unset. With 10 s set, a cap of 2 and an active follow period of 1, the result is 1; a cap also
// keeps refreshes coming when the operator has them off.
double refreshPeriodOf(const DisplayState& display) {
  double period = display.refreshPeriod;
  if (display.refreshCap > 0 && display.refreshCap < period) period = display.refreshCap;
  if (display.following && display.followPeriod > 0 && display.followPeriod < period)
    period = display.followPeriod;
  return period;
}

// The result is zero or negative when work is overdue, so a caller that sleeps has to allow for
// that. The link's next attempt counts only while the device is gone.
double untilPeriodicWork(Program& program, double lastRefresh) {
  const DisplayState& display = program.display;
  double due =
      std::min(display.lastClockDraw + kClockPeriod, lastRefresh + refreshPeriodOf(display));
  if (program.link.disconnected()) due = std::min(due, program.link.nextAttemptAt());
  return due - program.machine.clock.elapsed();
}

void periodicStep(Program& program, double& lastRefresh) {
  Clock& clock = program.machine.clock;
  DisplayState& display = program.display;
  // An idle prompt looks for a device that has gone, as the link's own waits do.
  program.link.keepTrying();
  keepLinkLostShown(program);
  // Only with paging enabled is the whole screen redrawn, and the pass ends there because that
  // redraw includes clock, refresh and meter. Otherwise the request is dropped, not kept for
  // later.
  if (display.redrawAfterReconnect) {
    if (program.loop.pagingEnabled) return redrawAfterReconnect(program, lastRefresh);
    display.redrawAfterReconnect = false;
  }
  // Comes before the refresh, which may wait seconds for an answer.
  if (clock.elapsed() - display.lastClockDraw >= kClockPeriod) {
    CLOCK(program, program.options.utcOffsetHours, program.options.clockBasis, display.clockRow,
          display.clockColumn);
    display.lastClockDraw = clock.elapsed();
  }
  if (clock.elapsed() - lastRefresh < refreshPeriodOf(display)) return;
  // Taken before the refresh, so that after a successful one the period runs from its start,
  // however long the answer took.
  lastRefresh = clock.elapsed();
  const bool answered = REFRESH(program);
  // The request to clear holds for one refresh, even one that was given up.
  display.clearFirst = false;
  if (!answered) {
    // The period starts again when the operator gives up: a short period would otherwise
    // begin the next wait at once and never give the prompt back.
    lastRefresh = clock.elapsed();
    return;
  }
  const std::string report = program.report.window;
  SUNITS(program, report, "RSS");
  if (!display.goFrequencyText.empty()) drawGoName(program);
}

// Sets scanDisplay for this one refresh and then puts the caller's value back. As in periodicStep,
// a refresh given up restarts the period from its end.
void REFONLY(Program& program, double& lastTime, double period) {
  Clock& clock = program.machine.clock;
  if (clock.elapsed() - lastTime < period) return;
  lastTime = clock.elapsed();
  DisplayState& display = program.display;
  const bool scanDisplay = display.scanDisplay;
  display.scanDisplay = true;
  if (!REFRESH(program)) lastTime = clock.elapsed();
  display.scanDisplay = scanDisplay;
  display.clearFirst = false;
}

void setRefreshRate(Program& program, const std::string& commandText) {
  DisplayState& display = program.display;
  if (endsWith(commandText, "OFF")) {
    // Off is simply a period of 1000000 s, over eleven days, so the timing code needs no separate
    // case; a typed number that large is reported as off too.
    display.refreshPeriod = kRefreshOff;
  } else {
    std::string digits;
    // Gathers the digits up to the first point, wherever they stand: "RRATE 7.5" gives 7, and
    // "RRATE 2" gives 2, which is then raised to 3.
    for (char c : commandText) {
      if (c == '.') break;
      if (c >= '0' && c <= '9') digits += c;
    }
    display.refreshPeriod = textToNumber(digits);
    if (display.refreshPeriod < kMinimumRefreshPeriod)
      display.refreshPeriod = kMinimumRefreshPeriod;
  }

  Console& console = program.console;
  console.moveCursor(21, 12);
  if (display.refreshPeriod == kMinimumRefreshPeriod) {
    console.printText("REFRESH RATE IS ");
    console.printFormatted("#", display.refreshPeriod);
    console.printLine(" SEC (MINIMUM)");
  } else if (display.refreshPeriod >= kRefreshOff) {
    console.printLine("REFRESH IS OFF");
  } else {
    console.printText("REFRESH RATE IS ");
    console.printFormatted("#######", display.refreshPeriod);
    console.printLine(" SEC");
  }
  console.pauseOrKey(2);
  console.blankRow(21);
}

}  // namespace talvor
