#include "platform/device_identity.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <fstream>

namespace talvor {

namespace {

std::string firstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

std::string resolved(const std::string& path) {
  char buffer[PATH_MAX];
  return realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

}  // namespace

std::string deviceIdentity(const std::string& path) {
  const std::string target = resolved(path);
  if (target.empty()) return "";
  const std::string name = target.substr(target.rfind('/') + 1);
  std::string dir = resolved("/sys/class/tty/" + name + "/device");
  if (dir.empty()) return "";
  // Up from the interface to the USB device, which has the vendor and product numbers.
  for (std::string at = dir; at.size() > 5; at = at.substr(0, at.rfind('/'))) {
    const std::string vendor = firstLine(at + "/idVendor");
    if (vendor.empty()) continue;
    const std::string serial = firstLine(at + "/serial");
    if (!serial.empty()) return "usb serial " + serial;
    return "usb " + vendor + ":" + firstLine(at + "/idProduct") + " at " + at;
  }
  // Not USB (a port on the board, say): where it sits.
  return "at " + dir;
}

bool namesPseudoTerminal(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISCHR(info.st_mode)) return false;
  // The Unix 98 pseudo-terminal slaves have majors 136 to 143.
  const unsigned int major = major(info.st_rdev);
  return major >= 136 && major <= 143;
}

}  // namespace talvor
