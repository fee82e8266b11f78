#include "platform/folder_room.h"

#include <sys/statvfs.h>

#include <filesystem>
#include <system_error>

namespace talvor {

bool makeMissingFolder(const std::string& directory, bool& made, std::string& error) {
  std::error_code failure;
  made = std::filesystem::create_directories(directory, failure);
  if (failure) {
    error = failure.message();
    return false;
  }
  return true;
}

long long freeBytes(const std::string& directory) {
  struct statvfs room {};
  if (::statvfs(directory.c_str(), &room) != 0) return -1;
  return static_cast<long long>(room.f_bavail) * static_cast<long long>(room.f_frsize);
}

}  // namespace talvor
