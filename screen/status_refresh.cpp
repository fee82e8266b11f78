#include "screen/status_refresh.h"

#include "radio/status_report.h"
#include "screen/status_frame.h"

namespace talvor {

namespace {

// Keys typed while the receiver does not answer are meant for the message; true on Esc.
bool escapePressed(Console& console) {
  bool escape = false;
  for (std::string key = console.pollKey(); !key.empty(); key = console.pollKey()) {
    if (key.size() == 1 && key[0] == keys::kEsc) escape = true;
  }
  return escape;
}

// Leaves the display as the last valid report drew it; a screen that was to be cleared is
// cleared and redrawn from that report, so that no other mode's screen stays behind. With no
// report yet there are no settings to show, only the empty frame.
void abandonRefresh(Program& program) {
  StatusReport& report = program.report;
  report.window = report.lastValidWindow;
  report.valid = false;
  if (program.display.clearFirst != 1) return;
  program.console.clearScreen();
  if (isValidReport(report.window)) {
    DISPR8A(program);
  } else {
    drawStatusFrame(program.console);
  }
}

}  // namespace

bool REFRESH(Program& program) {
  StatusReport& report = program.report;
  Console& console = program.console;
  Clock& clock = program.machine.clock;
  report.window.clear();
  report.valid = false;
  const double start = clock.elapsed();
  bool messageShown = false;
  for (;;) {
    REPRT(program);
    if (report.valid) break;
    if (!messageShown && clock.elapsed() - start >= kNoResponseAfter) {
      console.printAt(21, 12, kNoResponseMessage);
      messageShown = true;
    }
    // Until the message is up, keys belong to whoever reads the keyboard next.
    if (messageShown && escapePressed(console)) {
      console.blankRow(21);
      abandonRefresh(program);
      return false;
    }
  }
  if (messageShown) console.blankRow(21);
  report.lastValidWindow = report.window;
  return true;
}

void REPRT(Program& program) {
  StatusReport& report = program.report;
  report.valid = true;
  if (program.link.dataWaiting()) program.link.GETDATA(report.window, report.lastByteTime);
  if (!isValidReport(report.window)) {
    report.valid = false;
    program.link.sendCommand("RA");
    program.link.SSLEEP(kQuerySettle);
    return;
  }
  if (program.display.clearFirst == 1) program.console.clearScreen();
  DISPR8A(program);
}

void DISPR8A(Program& program) {
  decodeReport(program);
  drawStatusDisplay(program);
}

}  // namespace talvor
