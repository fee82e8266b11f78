/*
 * Changes the current folder and joins relative names to it; a name must be made absolute before
 * the change to keep its meaning.
 */
#include "platform/working_directory.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace talvor {

bool changeDirectory(const std::string& directory, std::string& error) {
  if (::chdir(directory.c_str()) == 0) return true;
  error = std::strerror(errno);
  return false;
}

}  // namespace talvor

namespace talvor {

std::string absolutePath(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  // Given no buffer, getcwd allocates one, hence the free below.
  char* here = getcwd(nullptr, 0);
  if (!here) return path;
  std::string absolute = std::string(here) + "/" + path;
  free(here);
  return absolute;
}

}  // namespace talvor
