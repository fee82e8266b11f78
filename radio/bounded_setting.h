// A setting for a caller that must answer within its own time (a network client's set): CTS
// may hold it back only that long, where the operator's commands wait out the link's limit.
#pragma once

#include <string>

#include "link/serial_link.h"

namespace talvor {

// Sends `code`, held back by CTS at most `holdLimit` seconds, then gives the receiver its
// settle time. False when it did not go out (held, or the device gone).
bool sendBoundedSetting(SerialLink& link, const std::string& code, double holdLimit);

}  // namespace talvor
