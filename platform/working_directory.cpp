#include "platform/working_directory.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace talvor {

bool changeDirectory(const std::string& directory, std::string& error) {
  if (::chdir(directory.c_str()) == 0) return true;
  error = std::strerror(errno);
  return false;
}

}  // namespace talvor
