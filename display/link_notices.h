// What the operator sees of the serial link's notices.
#pragma once

#include "console/console.h"
#include "link/serial_link.h"
#include "state/program.h"
#include "state/screen_place.h"

namespace talvor {

inline constexpr const char* kHeldByCtsMessage = "RADIO NOT ACCEPTING COMMANDS- CHECK CABLE";
inline constexpr const char* kTraceStoppedMessage =
    "TRACE STOPPED- THE TRACE FILE CANNOT BE WRITTEN";
// Followed by the port as the operator named it.
inline constexpr const char* kLinkLostMessage = "RADIO DISCONNECTED- WAITING FOR ";

void showLinkNotice(Console& console, LinkNotice notice);

// From now on every notice of `link` is shown on `console` as it happens, at row 22.
void connectLinkNotices(SerialLink& link, Console& console);

// The program's notices: shown at the notice place of the display state; a device that
// comes back has its message blanked and the receiver woken (through the wake-up service).
void connectLinkNotices(Program& program);

// The message of a device gone, at the notice place; the cursor stays where it was.
void showLinkLost(Program& program);
// While the device is gone, draws its message again at most once a second, in case the
// screen under it was redrawn.
void keepLinkLostShown(Program& program);

// True while a notice of the link stands on `row`: the message of a device gone until it
// comes back, that of a command dropped for CTS for as long as a message stands (2 s).
bool linkNoticeStands(const Program& program, int row);

// Sets where the link's notices go while a mode runs, and puts the previous place back when
// the mode ends.
class NoticePlace : ScreenPlace {
 public:
  NoticePlace(DisplayState& display, int row, int column)
      : ScreenPlace(display.noticeRow, display.noticeColumn, row, column) {}
};

}  // namespace talvor
