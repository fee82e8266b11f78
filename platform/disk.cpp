/*
 * Puts the real file system behind the FileStore interface. Most methods pass their arguments
 * straight to the free functions of files.h and file_range.h, so atomic replacement, flushing and
 * error handling are decided there. Listing a folder and asking for its free space call the system
 * directly.
 */
#include "platform/disk.h"

#include <dirent.h>
#include <sys/statvfs.h>

#include "platform/file_range.h"
#include "platform/files.h"

namespace talvor {

long long Disk::size(const std::string& path) {
  return fileSize(path);
}

bool Disk::read(const std::string& path, std::string& contents, long long limit) {
  return readFile(path, contents, limit);
}

bool Disk::readRange(const std::string& path, long long offset, std::size_t length,
                     std::string& contents) {
  return readFileRange(path, offset, length, contents);
}

bool Disk::replace(const std::string& path, const std::string& contents) {
  return replaceFile(path, contents);
}

bool Disk::replaceCopy(const std::string& path, const std::string& contents,
                       const std::string& original) {
  // Qualified, since the bare name would find this method and call itself without end.
  return talvor::replaceCopy(path, contents, original);
}

bool Disk::append(const std::string& path, const std::string& text, bool& diskFull) {
  return appendToFile(path, text, diskFull);
}

bool Disk::remove(const std::string& path) {
  return removeFile(path);
}

std::vector<std::string> Disk::list(const std::string& folder) {
  std::vector<std::string> names;
  // A folder that cannot be opened gives an empty list, just as an empty folder does.
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

long long Disk::freeSpace(const std::string& folder) {
  struct statvfs st {};
  if (::statvfs(folder.empty() ? "." : folder.c_str(), &st) != 0) return -1;
  // f_bavail counts units of f_frsize, not of f_bsize: 1000 units of 4096 give 4096000 bytes.
  return static_cast<long long>(st.f_bavail) * static_cast<long long>(st.f_frsize);
}

}  // namespace talvor
