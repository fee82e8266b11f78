// A start from the desktop menu has no terminal to read: why it could not start is shown in
// a window as well.
#pragma once

#include <string>

namespace talvor {

// Shows `message` in an error box until it is closed; nothing when no window can be opened.
void showFailureWindow(const std::string& title, const std::string& message);

}  // namespace talvor
