#include "platform/device_access.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace talvor {

namespace {

std::string userName() {
  if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_name) return user->pw_name;
  const char* name = std::getenv("USER");
  return name && *name ? name : "USER";
}

}  // namespace

std::string deviceAccessAdvice(const std::string& device) {
  struct stat info {};
  if (::stat(device.c_str(), &info) != 0) return "";
  const group* owner = ::getgrgid(info.st_gid);
  const std::string name =
      owner && owner->gr_name ? owner->gr_name : std::to_string(static_cast<long>(info.st_gid));
  // Group membership is read at login, so a new group needs a new session.
  return "the device belongs to group " + name + ": sudo usermod -aG " + name + " " + userName() +
         ", then log in again";
}

}  // namespace talvor
