#pragma once

#include <string>

namespace talvor {

// What a user refused access to `device` can do: the device's group as the system has it and
// the command that admits the user to it. "" when the device's group cannot be found.
std::string deviceAccessAdvice(const std::string& device);

}  // namespace talvor
