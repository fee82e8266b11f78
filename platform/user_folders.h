// Where a user's own files go when the program is started from the desktop menu, and what
// the machine offers to fill in a first configuration.
#pragma once

#include <string>

namespace talvor {

// The folder `name` under the user's data home ($XDG_DATA_HOME, else ~/.local/share), made
// with its parents when missing; "" with the reason in `error` when there is no home or the
// folder cannot be made.
std::string makeUserDataFolder(const std::string& name, std::string& error);

// The first entry of /dev/serial/by-id (names that stay with an adapter), in name order;
// "" when there is none.
std::string firstSerialDeviceById();

// Local time minus UTC now, in hours.
double localUtcOffsetHours();

}  // namespace talvor
