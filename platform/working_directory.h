#pragma once

#include <string>

namespace talvor {

// Makes `directory` the folder every relative file name is read and written in; false with
// the system's reason in `error` when it cannot be.
bool changeDirectory(const std::string& directory, std::string& error);

// The path made absolute against the present folder, so that it keeps its meaning after a
// change of folder.
std::string absolutePath(const std::string& path);

}  // namespace talvor
