#include "scan/scan_waits.h"

#include <algorithm>

#include "screen/line_editor.h"
#include "screen/status_display.h"
#include "text/text_helpers.h"

namespace talvor {

std::string pollScanKey(Program& program) {
  std::string key = program.console.pollKey();
  if (key.size() == 1) key = upperCased(key);
  return key;
}

void sleepOnePoll(Program& program, double seconds) {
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
    sleepOnePoll(program);
  }
  scanDisplay = before;
  return key;
}

}  // namespace talvor
