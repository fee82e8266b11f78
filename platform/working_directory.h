#pragma once

#include <string>

namespace talvor {

// Makes `directory` the folder every relative file name is read and written in; false with
// the system's reason in `error` when it cannot be.
bool changeDirectory(const std::string& directory, std::string& error);

}  // namespace talvor
