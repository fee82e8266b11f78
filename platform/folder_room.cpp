/*
 * Multiplies the blocks open to unprivileged writers by the fragment size they are counted in.
 */
#include "platform/folder_room.h"

#include <sys/statvfs.h>

namespace talvor {

long long freeBytes(const std::string& directory) {
  struct statvfs room {};
  if (::statvfs(directory.c_str(), &room) != 0) return -1;
  return static_cast<long long>(room.f_bavail) * static_cast<long long>(room.f_frsize);
}

}  // namespace talvor
