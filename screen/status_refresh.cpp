#include "screen/status_refresh.h"

#include "display/link_notices.h"
#include "display/status_frame.h"
#include "radio/receiver_commands.h"
#include "radio/status_report.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

// Leaves the display as the last valid report drew it; a screen that was to be cleared is
// cleared and redrawn from that report, so that no other mode's screen stays behind. With no
// report yet there are no settings to show, only the empty frame.
void abandonRefresh(Program& program) {
  StatusReport& report = program.report;
  report.window = report.lastValidWindow;
  report.valid = false;
  if (!program.display.clearFirst) return;
  program.console.clearScreen();
  // The last valid report, when one has come, is all the window can hold now.
  if (!report.window.empty()) {
    DISPR8A(program);
  } else {
    drawStatusFrame(program.console);
  }
}

// Row 22 is the command loop's own at COMMAND> and during the wake-up; every other mode keeps
// its rows, so only there does the no-response message say what the receiver needs.
bool linkHintRowFree(const Program& program) {
  return !program.loop.wakeUpDone || program.loop.pagingEnabled;
}

std::string linkHint(const Program& program) {
  // Columns 12 to 80, or the text would run onto the next row: a long device path gives up
  // its beginning, so that what the receiver needs is read whole.
  constexpr std::size_t kRoom = 69;
  const std::string before = "CHECK ";
  const std::string needs = kLinkHintNeeds;
  std::string device = shownText(program.options.portDevice);
  const std::size_t deviceRoom = kRoom - before.size() - needs.size();
  if (device.size() > deviceRoom) device = "..." + device.substr(device.size() - (deviceRoom - 3));
  return before + device + needs;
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
  const bool withHint = linkHintRowFree(program);
  auto blankMessage = [&] {
    console.blankRow(21);
    if (withHint) console.blankRow(22);
  };
  for (;;) {
    // A device that has gone cannot answer: the display keeps its last values at once, and
    // the prompt stays usable until the device is back.
    if (program.link.disconnected()) {
      const bool wiped = messageShown || program.display.clearFirst;
      if (messageShown) blankMessage();
      abandonRefresh(program);
      if (wiped) showLinkLost(program);
      return false;
    }
    REPRT(program);
    if (report.valid) break;
    if (report.giveUpAfter > 0 && clock.elapsed() - start >= report.giveUpAfter) {
      abandonRefresh(program);
      return false;
    }
    if (!messageShown && clock.elapsed() - start >= kNoResponseAfter) {
      console.printAt(21, 12, kNoResponseMessage);
      if (withHint) console.printAt(22, 12, linkHint(program));
      messageShown = true;
    }
    // Until the message is up, keys belong to whoever reads the keyboard next; while it is up
    // only the Esc that gives up the wait is taken, the rest are kept for the prompt.
    if (messageShown && console.escapeTyped()) {
      blankMessage();
      abandonRefresh(program);
      return false;
    }
  }
  if (messageShown) blankMessage();
  report.lastValidWindow = report.window;
  return true;
}

// Asking and decoding are the receiver side's, in one call; what follows only draws.
void REPRT(Program& program) {
  if (!takeReport(program.link, program.decodeTable, program.report, program.radio)) return;
  if (program.display.clearFirst) program.console.clearScreen();
  drawDecodedReport(program);
}

void DISPR8A(Program& program) {
  decodeReport(program.decodeTable, program.report, program.radio);
  drawDecodedReport(program);
}

}  // namespace talvor
