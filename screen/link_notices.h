// What the operator sees of the serial link's notices.
#pragma once

#include "console/console.h"
#include "link/serial_link.h"

namespace talvor {

inline constexpr const char* kHeldByCtsMessage = "RADIO NOT ACCEPTING COMMANDS- CHECK CABLE";

void showLinkNotice(Console& console, LinkNotice notice);

// From now on every notice of `link` is shown on `console` as it happens.
void connectLinkNotices(SerialLink& link, Console& console);

}  // namespace talvor
