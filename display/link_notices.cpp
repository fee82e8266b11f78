#include "display/link_notices.h"

#include <algorithm>

#include "display/standing_message.h"

namespace talvor {

namespace {

constexpr double kRedrawLostEvery = 1.0;
constexpr double kNoIdleWorkDue = 1e9;
constexpr double kHeldNoticeStands = 2.0;

std::string lostMessage(const Program& program, int column) {
  const std::string text = kLinkLostMessage + program.options.portName;
  // Up to column 80: the rest would run onto the next row.
  const int room = 80 - column + 1;
  return room > 0 ? text.substr(0, static_cast<std::size_t>(room)) : "";
}

// Prints without moving the cursor the interrupted code is about to write at.
void printKeepingCursor(Console& console, int row, int column, const std::string& text) {
  const int row0 = console.cursorRow();
  const int column0 = console.cursorColumn();
  console.moveCursor(row, column);
  console.printText(text);
  console.moveCursor(row0, column0);
}

void blankLinkLost(Program& program) {
  DisplayState& display = program.display;
  if (display.lostShownRow == 0) return;
  const std::size_t length = lostMessage(program, display.lostShownColumn).size();
  printKeepingCursor(program.console, display.lostShownRow, display.lostShownColumn,
                     std::string(length, ' '));
  display.lostShownRow = 0;
  redrawStandingMessage(program);
}

void handleNotice(Program& program, LinkNotice notice) {
  switch (notice) {
    case LinkNotice::heldByCts:
      printKeepingCursor(program.console, program.display.noticeRow, program.display.noticeColumn,
                         kHeldByCtsMessage);
      program.display.heldShownRow = program.display.noticeRow;
      program.display.heldShownAt = program.machine.clock.elapsed();
      break;
    case LinkNotice::disconnected:
      showLinkLost(program);
      break;
    case LinkNotice::reconnected:
      blankLinkLost(program);
      if (program.loop.wakeUpService) program.loop.wakeUpService->wakeReceiverAgain();
      break;
    case LinkNotice::traceStopped:
      printKeepingCursor(program.console, program.display.noticeRow, program.display.noticeColumn,
                         kTraceStoppedMessage);
      break;
  }
}

}  // namespace

void showLinkNotice(Console& console, LinkNotice notice) {
  switch (notice) {
    case LinkNotice::heldByCts:
      console.printAt(22, 12, kHeldByCtsMessage);
      break;
    case LinkNotice::traceStopped:
      console.printAt(22, 12, kTraceStoppedMessage);
      break;
    case LinkNotice::disconnected:
    case LinkNotice::reconnected:
      break;
  }
}

void connectLinkNotices(SerialLink& link, Console& console) {
  link.setNoticeHandler([&console](LinkNotice notice) { showLinkNotice(console, notice); });
}

void connectLinkNotices(Program& program) {
  program.link.setNoticeHandler([&program](LinkNotice notice) { handleNotice(program, notice); });
  // The forms that read whole lines look for a device that has gone as the prompt does.
  program.console.setIdleWork([&program] {
    program.link.keepTrying();
    keepLinkLostShown(program);
    // Nothing to do by the clock while the device is there; else the next look for it.
    if (!program.link.disconnected()) return kNoIdleWorkDue;
    return program.link.nextAttemptAt() - program.machine.clock.elapsed();
  });
}

bool linkNoticeStands(const Program& program, int row) {
  const DisplayState& display = program.display;
  if (display.lostShownRow == row) return true;
  return display.heldShownRow == row &&
         program.machine.clock.elapsed() - display.heldShownAt < kHeldNoticeStands;
}

void showLinkLost(Program& program) {
  DisplayState& display = program.display;
  std::string text = lostMessage(program, display.noticeColumn);
  // A standing message on the row would show through past the end of this one; it is drawn
  // again once the device is back.
  if (display.standingRow == display.noticeRow) {
    const int end =
        std::min(display.standingColumn + static_cast<int>(display.standingText.size()), 81);
    const int width = end - display.noticeColumn;
    if (width > static_cast<int>(text.size())) text.resize(static_cast<std::size_t>(width), ' ');
  }
  printKeepingCursor(program.console, display.noticeRow, display.noticeColumn, text);
  display.lostShownRow = display.noticeRow;
  display.lostShownColumn = display.noticeColumn;
  display.lostShownAt = program.machine.clock.elapsed();
}

void keepLinkLostShown(Program& program) {
  if (!program.link.disconnected()) return;
  if (program.machine.clock.elapsed() - program.display.lostShownAt < kRedrawLostEvery) return;
  showLinkLost(program);
}

}  // namespace talvor
