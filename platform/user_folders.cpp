/*
 * Finds a first configuration's defaults by asking the system: the environment for the data home,
 * the device folder for a serial adapter, the C library for the time zone. The functions share no
 * state and can be called in any order. A failed lookup comes back as an empty string or 0; the
 * folder call also fills in a reason.
 */
#include "platform/user_folders.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace talvor {

namespace {

// Relative values are to be ignored, as if unset.
std::string absoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  return value && value[0] == '/' ? value : "";
}

// Makes every missing folder of `path`, private to the user as data folders should be.
bool makeFolders(const std::string& path, std::string& error) {
  // The search starts at 1 to skip the root slash: "/a/b" makes "/a", then on the last pass, with
  // slash at npos, "/a/b" itself.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = part + ": " + std::strerror(errno);
      return false;
    }
    if (slash == std::string::npos) break;
  }
  // EEXIST is also what mkdir gives for a plain file, so the finished path must still prove to be
  // a folder.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    error = path + ": not a folder";
    return false;
  }
  return true;
}

}  // namespace

std::string makeUserDataFolder(const std::string& name, std::string& error) {
  std::string base = absoluteVariable("XDG_DATA_HOME");
  if (base.empty()) {
    const std::string home = absoluteVariable("HOME");
    if (home.empty()) {
      error = "HOME is not set";
      return "";
    }
    base = home + "/.local/share";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  const std::string folder = base + "/" + name;
  return makeFolders(folder, error) ? folder : "";
}

std::string firstSerialDeviceById() {
  const std::string folder = "/dev/serial/by-id";
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return "";
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] != '.') names.push_back(entry->d_name);
  }
  ::closedir(dir);
  if (names.empty()) return "";
  return folder + "/" + *std::min_element(names.begin(), names.end());
}

double localUtcOffsetHours() {
  const time_t now = std::time(nullptr);
  struct tm local {};
  if (!localtime_r(&now, &local)) return 0;
  // tm_gmtoff is seconds east of UTC, daylight saving included: 19800 gives 5.5.
  return static_cast<double>(local.tm_gmtoff) / 3600.0;
}

}  // namespace talvor
