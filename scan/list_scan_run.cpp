/*
 * Carries out the parts of a list scan that do not depend on what an entry holds: sorting out the
 * key after a step, waiting while paused, dwelling, searching and clearing up. The functions that
 * return a ListScanNext choose the state runListScan enters next. Position, last key and timing
 * travel between them in one ListScanPlace, which they change in place. The name display relies on
 * goFrequencyText, so the scan has to set it before it dwells.
 */
#include "scan/list_scan_run.h"

#include <cmath>

#include "radio/status_report.h"
#include "scan/list_scan_keys.h"
#include "scan/scan_waits.h"
#include "screen/line_editor.h"
#include "screen/periodic.h"
#include "screen/s_meter_display.h"
#include "screen/status_refresh.h"
#include "text/numbers.h"

namespace talvor {

ListScanNext afterStepKey(const std::string& key) {
  // Pause keys are not empty either, so they are tested first; as Handle they would match no
  // command and merely dwell.
  if (isPauseKey(key)) return ListScanNext::Pause;
  if (!key.empty()) return ListScanNext::Handle;
  return ListScanNext::Dwell;
}

void waitWhilePaused(Program& program, ListScanPlace& place, bool meterEachEntry) {
  Console& console = program.console;
  Clock& clock = program.machine.clock;
  console.printAt(11, 14, "    ");
  refreshScanDisplay(program);
  place.lastRefresh = clock.elapsed();
  place.key = waitForScanKey(program, place.lastRefresh, true, TESTFL);
  // C, F and G lead back to Pause through handleListScanKey, so their pause marks stay.
  if (place.key != "C" && place.key != "F" && place.key != "G") {
    console.printAt(12, 20, std::string(14, ' '));
    if (!meterEachEntry) BLANKSUN(program);
    place.lastRefresh = clock.elapsed();
  }
}

ListScanNext dwellOnEntry(Program& program, ListScanPlace& place, float delay, bool meterEachEntry,
                          const std::function<void()>& showName) {
  Clock& clock = program.machine.clock;
  // Drops the report from before the tuning, so the name is not judged by the previous entry's
  // frequency.
  program.report.window.clear();
  const double kept = place.lastRefresh;
  // The first refresh of the dwell is due at once.
  place.lastRefresh = clock.elapsed() - delay - 1;
  for (;;) {
    // Counted from the start of the step, so reading and tuning use up part of the delay: with 5
    // seconds and 1.2 already gone, 3.8 remain. If nothing remains, the scan steps on without
    // polling a key.
    const double remaining = delay - (clock.elapsed() - place.stepStart);
    if (remaining <= 1e-9) break;
    if (receiverGone(program)) return ListScanNext::Pause;
    if (meterEachEntry) {
      REFONLY(program, place.lastRefresh, delay);
      showName();
    }
    place.key = TESTFL(pollScanKey(program));
    if (isPauseKey(place.key)) return ListScanNext::Pause;
    if (!place.key.empty()) {
      // Puts back the time of the last refresh outside the dwell, which was backdated above. The
      // Pause exits can skip this because waitWhilePaused sets it anew.
      place.lastRefresh = kept;
      return ListScanNext::Handle;
    }
    sleepOnePoll(program, remaining);
  }
  place.lastRefresh = kept;
  return ListScanNext::Step;
}

void showNameWhileNear(Program& program, float tolerance, const std::string& name, int width) {
  Console& console = program.console;
  const std::string tuned = reportCharacters(program.report.window, 13, 8);
  // No frequency reported yet: the name row is left as it is.
  if (tuned.find_first_not_of(' ') == std::string::npos) return;
  const float entry = textToNumber(program.display.goFrequencyText);
  console.moveCursor(13, 21);
  // Both texts must be in the same unit as the tolerance. With 0.00251, an entry at 7.2 and a
  // receiver at 7.203 differ by 0.003, so the name is blanked.
  if (std::fabs(entry - textToNumber(tuned)) > tolerance) {
    console.printLine(std::string(static_cast<std::size_t>(width), ' '));
  } else {
    // The two backslashes and the blanks between them make up the field, so width must be at least
    // 2; less would turn into a huge unsigned length.
    console.printFormatted("\\" + std::string(static_cast<std::size_t>(width - 2), ' ') + "\\",
                           name);
    console.printLine();
  }
}

void openListScanScreen(Program& program) {
  program.console.blankRow(20);
  program.console.blankRow(21);
  program.console.CLR22END();
  bool& scanDisplay = program.display.scanDisplay;
  const bool before = scanDisplay;
  scanDisplay = true;
  REFRESH(program);
  scanDisplay = before;
}

std::string askWithScanDisplay(Program& program, const std::string& prompt) {
  bool& scanDisplay = program.display.scanDisplay;
  const bool before = scanDisplay;
  scanDisplay = true;
  std::string answer = INNER(program, prompt, 22, 12);
  scanDisplay = before;
  return answer;
}

bool askSearchText(Program& program, bool byName, std::string& kept) {
  Console& console = program.console;
  console.printAt(11, 14, "    ");
  refreshScanDisplay(program);
  if (!kept.empty())
    console.printAt(23, 13, "<=> CONTINUES SEARCH FOR " + (byName ? "\"" + kept + "\"" : kept));
  console.blankRow(22);
  const std::string answer =
      askWithScanDisplay(program, byName ? "STRING TO SEARCH FOR>" : "FREQUENCY TO SEARCH FOR>");
  if (answer == "=") return false;
  // Enter empties the kept text and still returns true. searchFor takes the empty text as the end
  // of the search, and the next prompt offers no "=".
  kept = answer;
  return true;
}

bool findEntry(ListScanPlace& place, long count, const std::function<bool()>& matches) {
  const long start = place.current;
  for (long tested = 0; tested < count; ++tested) {
    // Moves before testing, so the entry stood on comes last: from 3 of 5 going up the order is 4,
    // 5, 1, 2, 3. A failed search therefore ends where it began. `matches` reads place.current
    // itself.
    place.current += place.direction;
    RECTEST(place.current, count);
    if (matches()) return true;
    if (place.current == start) break;
  }
  return false;
}

void showNotFound(Program& program, bool byName) {
  Console& console = program.console;
  console.blankRow(22);
  console.printAt(22, 12, byName ? " STRING NOT FOUND" : " FREQUENCY NOT FOUND");
  console.pauseOrKey(2);
}

void drawListScanKeys(Program& program, const std::string& name) {
  Console& console = program.console;
  console.printAt(24, 12, std::string(16, ' ') + "*" + name + "* COMMANDS" + std::string(18, ' '));
  console.printAt(25, 12, "<space/enter> PAUSE/SCAN TOGGLE  <R> REVERSE SCAN DIRECTION   ");
  console.printAt(26, 12, "          <U> SCAN UP            <D> SCAN DOWN                ");
  console.printAt(27, 12, "          <F> FIND FREQUENCY     <G> GO TO <STRING>           ");
  console.printAt(28, 12, "          <E> EXIT               <C> CHANGE SCAN DELAY        ");
}

void leaveListScan(Program& program, WorkFile& work, int nameWidth, const std::string& exitText) {
  Console& console = program.console;
  // Closed first, since some systems refuse to remove an open file. ListScan::run also comes here
  // when the form was left and the work file never opened.
  work.close();
  work.remove();
  console.printAt(13, 21, std::string(static_cast<std::size_t>(nameWidth), ' '));
  console.blankRow(20);
  console.blankRow(21);
  console.printAt(20, 30, exitText);
  program.display.goFrequencyText.clear();
  program.display.goNameText.clear();
  console.CLR22END();
  program.link.SSLEEP(1);
}

}  // namespace talvor
