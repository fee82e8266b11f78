/*
 * Reads a slice of a file with pread, opening and closing the file on each call, so no file
 * position is kept between calls.
 */
#include "platform/file_range.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace talvor {

bool readFileRange(const std::string& path, long long offset, std::size_t length,
                   std::string& contents) {
  contents.clear();
  if (offset < 0) return false;
  // Not blocking, as a FIFO would; its reads then fail.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  contents.resize(length);
  std::size_t done = 0;
  // One read may return less than asked, so each goes on from `done`: 20 bytes from offset 90 of a
  // 100-byte file give 10, then 0, which ends the loop.
  while (done < length) {
    ssize_t n = ::pread(fd, contents.data() + done, length - done,
                        static_cast<off_t>(offset + static_cast<long long>(done)));
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      contents.clear();
      return false;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // An offset at or past the end gives true with empty contents.
  contents.resize(done);
  return true;
}

}  // namespace talvor
