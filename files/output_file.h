// Writing the files talvor-files makes: never over an existing file unless asked, and always
// through a temporary file renamed into place, so a failed run leaves no half-written file.
#pragma once

#include <string>

namespace talvor {

// False with a one-line reason when `path` exists and `force` is not set, or when it cannot
// be written.
bool writeOutputFile(const std::string& path, const std::string& contents, bool force,
                     std::string& error);

}  // namespace talvor
