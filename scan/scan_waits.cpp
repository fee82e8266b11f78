#include "scan/scan_waits.h"

#include <algorithm>

#include "screen/line_editor.h"
#include "screen/periodic.h"
#include "screen/status_display.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {
// A paused scan's longest sleep, and how far past its time the periodic work is looked at.
constexpr double kLongestPause = 1.0;
constexpr double kPastDue = 1e-6;
}  // namespace

std::string pollScanKey(Program& program) {
  std::string key = program.console.pollKey();
  // Longer keys are extended codes, which a change of case could turn into other keys.
  if (key.size() == 1) key = upperCased(key);
  return key;
}

void sleepOnePoll(Program& program, double seconds) {
  // A wait of 0.5 s is cut to 0.02 s, one of 0.005 s stays, and zero or less returns at once.
  const double wait = std::min(seconds, kScanKeyPoll);
  if (wait > 0) program.machine.clock.wait(wait);
}

bool receiverGone(Program& program) {
  program.link.keepTrying();
  return program.link.disconnected();
}

bool isPauseKey(const std::string& key) {
  return key == "\r" || key == " ";
}

void refreshScanDisplay(Program& program) {
  bool& scanDisplay = program.display.scanDisplay;
  const bool before = scanDisplay;
  scanDisplay = true;
  refreshDisplay(program);
  scanDisplay = before;
}

std::string waitForScanKey(Program& program, double& lastRefresh, bool scanning,
                           std::string (*keep)(const std::string&)) {
  bool& scanDisplay = program.display.scanDisplay;
  const bool before = scanDisplay;
  if (scanning) scanDisplay = true;
  std::string key;
  for (;;) {
    key = keep(INNER2(program, lastRefresh));
    if (!key.empty()) break;
    // A key ends the wait at once: nothing else need wake it before the periodic work is
    // due. Keys already waiting are taken first.
    if (program.machine.keyboard.keyWaiting()) continue;
    const double due = untilPeriodicWork(program, lastRefresh);
    program.machine.clock.wait(std::clamp(due + kPastDue, kScanKeyPoll, kLongestPause));
  }
  scanDisplay = before;
  return key;
}

}  // namespace talvor
