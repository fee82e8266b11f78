/*
 * Shows a serial link's notices on row 22; the installed handler holds the console by reference,
 * so the console must outlive it.
 */
#include "screen/link_notices.h"

namespace talvor {

void showLinkNotice(Console& console, LinkNotice notice) {
  switch (notice) {
    case LinkNotice::heldByCts:
      console.printAt(22, 12, kHeldByCtsMessage);
      break;
  }
}

void connectLinkNotices(SerialLink& link, Console& console) {
  link.setNoticeHandler([&console](LinkNotice notice) { showLinkNotice(console, notice); });
}

}  // namespace talvor
