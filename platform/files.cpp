#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace talvor {

namespace {
bool writeAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

long long fileSize(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}

bool readFile(const std::string& path, std::string& contents, long long limit) {
  contents.clear();
  // Not blocking: a FIFO in a file's place would hold the open until something wrote to it.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > limit) {
    ::close(fd);
    return false;
  }
  // Read into room for the whole file: growing as it comes would hold up to twice its size.
  contents.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    contents.append(buffer, static_cast<std::size_t>(n));
    if (static_cast<long long>(contents.size()) > limit) {
      ::close(fd);
      return false;
    }
  }
  ::close(fd);
  return true;
}

namespace {
// The file a path names: a symbolic link is followed to its target (which need not exist
// yet), so that replacing the file leaves the link in place and updates what it points to.
std::string resolvedTarget(const std::string& path) {
  std::string target = path;
  for (int depth = 0; depth < 16; ++depth) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
    char link[4096];
    const ssize_t n = ::readlink(target.c_str(), link, sizeof link - 1);
    if (n <= 0) return target;
    const std::string to(link, static_cast<std::size_t>(n));
    const std::size_t slash = target.rfind('/');
    target =
        to.front() == '/' || slash == std::string::npos ? to : target.substr(0, slash + 1) + to;
  }
  return target;
}
}  // namespace

namespace {
// Writes the temporary file and renames it over `target`; with `mode` the new file gets those
// permission bits, otherwise the usual ones of a new file.
bool writeAndRename(const std::string& target, const std::string& contents, const mode_t* mode) {
  std::string temporary = target + ".tmp";
  // One left by a run killed before its rename is removed, whatever its permission bits: an
  // existing file opened for writing would keep them, and a read-only one could not be.
  ::unlink(temporary.c_str());
  // Created closed to others when it is to get bits of its own: the contents may be private.
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode ? 0600 : 0644);
  if (fd < 0) return false;
  bool ok = (!mode || ::fchmod(fd, *mode) == 0) && writeAll(fd, contents) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || !renameOver(temporary, target)) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

// False for a file that is there and may not be replaced (not a regular file, or not
// writable); `existing` then holds its permission bits.
bool mayReplace(const std::string& target, bool& exists, mode_t& existing) {
  struct stat st {};
  exists = ::stat(target.c_str(), &st) == 0;
  if (!exists) return true;
  if (!S_ISREG(st.st_mode)) return false;
  if ((st.st_mode & S_IWUSR) == 0 || ::access(target.c_str(), W_OK) != 0) return false;
  existing = st.st_mode & 07777;
  return true;
}
}  // namespace

bool replaceFile(const std::string& path, const std::string& contents) {
  const std::string target = resolvedTarget(path);
  // An existing file keeps its permission bits; one that may not be written is refused, as
  // a folder that may not be written is (the rename would replace it all the same).
  bool exists = false;
  mode_t mode = 0;
  if (!mayReplace(target, exists, mode)) return false;
  return writeAndRename(target, contents, exists ? &mode : nullptr);
}

bool replaceCopy(const std::string& path, const std::string& contents,
                 const std::string& original) {
  const std::string target = resolvedTarget(path);
  bool exists = false;
  mode_t mode = 0;
  if (!mayReplace(target, exists, mode)) return false;
  struct stat st {};
  if (::stat(original.c_str(), &st) != 0) return false;
  mode = st.st_mode & 07777;
  return writeAndRename(target, contents, &mode);
}

namespace {
// The folder's own entry for a renamed or new file reaches the disk only when the folder is
// flushed: without it a power cut could bring back the old name, or none.
bool flushFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}
}  // namespace

bool renameOver(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) return false;
  flushFolderOf(to);  // the rename has happened: a folder that cannot be flushed changes nothing
  return true;
}

bool appendToFile(const std::string& path, const std::string& text, bool& diskFull) {
  diskFull = false;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    diskFull = errno == ENOSPC || errno == EDQUOT;
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return false;
  }
  // The appended lines are on the disk before the caller counts them as kept.
  bool ok = writeAll(fd, text) && ::fdatasync(fd) == 0;
  if (!ok) {
    diskFull = errno == ENOSPC || errno == EDQUOT || errno == EFBIG;
    // A torn last line would have every later append follow it.
    if (::ftruncate(fd, st.st_size) == 0) ::fdatasync(fd);
  }
  return (::close(fd) == 0) && ok;
}

bool removeFile(const std::string& path) {
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool makeFolders(const std::string& path, bool& made, std::string& error) {
  made = false;
  if (path.empty()) {
    error = "no folder named";
    return false;
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    error = "not a folder";
    return false;
  }
  // Each folder of the path from the top, as mkdir -p makes them.
  for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string part = path.substr(0, end);
    if (!part.empty() && ::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
      error = std::strerror(errno);
      return false;
    }
    if (end == std::string::npos) break;
  }
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error = "not a folder";
    return false;
  }
  made = true;
  return true;
}

bool directoryWritable(const std::string& directory, std::string& error) {
  struct stat st {};
  if (::stat(directory.c_str(), &st) != 0) {
    error = std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    error = "not a folder";
    return false;
  }
  // Permissions alone do not tell (a read-only mount, another owner): try it.
  const std::string probe = directory + "/.talvor-probe-" + std::to_string(::getpid());
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

}  // namespace talvor
