// What a serial device is, beyond its name: a name such as /dev/ttyUSB0 may come back as
// another adapter, and a pseudo-terminal's number is soon given to another program.
#pragma once

#include <string>

namespace talvor {

// For a USB serial adapter its USB serial number, else its vendor, product and port path,
// read from sysfs; "" when the system says nothing about the device.
std::string deviceIdentity(const std::string& path);

// True when `path` itself (not a symbolic link to it) names a pseudo-terminal.
bool namesPseudoTerminal(const std::string& path);

}  // namespace talvor
