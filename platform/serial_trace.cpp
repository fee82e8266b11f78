/*
 * Passes a serial port's calls through to an inner port and writes the traffic to a trace file as
 * text. Sent and received bytes collect in two separate buffers; a buffer becomes a line at its
 * end character, at the length limit, or when traffic turns the other way, which keeps the lines
 * in the order of the exchange. A failed write closes the trace, while bytes still pass to and
 * from the inner port.
 */
#include "platform/serial_trace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstring>

namespace talvor {

namespace {

// A reply without a line end (a block of memory records) is cut into lines of this length.
constexpr std::size_t kLongestLine = 256;

}  // namespace

std::string traceText(const std::string& bytes) {
  static const char* const kHex = "0123456789abcdef";
  std::string text;
  for (const char byte : bytes) {
    // Plain char may be signed, and 0xE9 would then be negative and index outside kHex. As
    // unsigned it comes out as <e9>, and a carriage return as <0d>.
    const auto c = static_cast<unsigned char>(byte);
    if (c >= 32 && c <= 126) {
      text += static_cast<char>(c);
    } else {
      text += '<';
      text += kHex[c >> 4];
      text += kHex[c & 15];
      text += '>';
    }
  }
  return text;
}

namespace {

bool isNullDevice(const struct stat& st) {
  struct stat null {};
  return S_ISCHR(st.st_mode) && ::stat("/dev/null", &null) == 0 && null.st_rdev == st.st_rdev;
}

}  // namespace

SerialTrace::SerialTrace(SerialPort& inner, Clock& clock, const std::string& path)
    : inner_(inner), clock_(clock) {
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  // With O_NONBLOCK, opening a FIFO for writing fails with ENXIO when it has no reader, instead of
  // waiting for one.
  if (fd < 0) {
    openError_ = errno == ENXIO ? "not a regular file" : std::strerror(errno);
    return;
  }
  struct stat st {};
  // A FIFO that has a reader opens without error, so the type is checked as well, on the
  // descriptor itself.
  if (::fstat(fd, &st) != 0 || (!S_ISREG(st.st_mode) && !isNullDevice(st))) {
    openError_ = "not a regular file";
    ::close(fd);
    return;
  }
  ::fcntl(fd, F_SETFL, O_APPEND);
  file_ = ::fdopen(fd, "a");
  // When fdopen fails, the descriptor still has to be closed here; once it succeeds, fclose closes
  // both.
  if (!file_) {
    openError_ = std::strerror(errno);
    ::close(fd);
  }
}

SerialTrace::~SerialTrace() {
  flush(sent_, '>');
  flush(received_, '<');
  if (file_) std::fclose(file_);
}

bool SerialTrace::open(const std::string& device, std::string& error) {
  const bool opened = inner_.open(device, error);
  writeLine('=', opened ? "open " + device : "open " + device + " failed: " + error);
  return opened;
}

void SerialTrace::close() {
  flush(sent_, '>');
  flush(received_, '<');
  writeLine('=', "close");
  inner_.close();
}

void SerialTrace::write(const std::uint8_t* data, std::size_t length) {
  // What came back so far belongs before the command that follows it.
  flush(received_, '<');
  for (std::size_t i = 0; i < length; ++i) {
    sent_ += static_cast<char>(data[i]);
    if (data[i] == '\r' || sent_.size() >= kLongestLine) flush(sent_, '>');
  }
  inner_.write(data, length);
}

int SerialTrace::readByte() {
  const int byte = inner_.readByte();
  if (byte < 0) return byte;
  flush(sent_, '>');  // bytes sent without a carriage return ("U", "D") end here
  received_ += static_cast<char>(byte);
  if (byte == '\n' || received_.size() >= kLongestLine) flush(received_, '<');
  return byte;
}

void SerialTrace::flush(std::string& pending, char direction) {
  if (pending.empty()) return;
  writeLine(direction, pending);
  pending.clear();
}

void SerialTrace::writeLine(char direction, const std::string& bytes) {
  if (!file_) return;
  const auto ms = static_cast<std::int64_t>(clock_.elapsed() * 1000);
  const bool written =
      std::fprintf(file_, "%10" PRId64 " %c %s\n", ms, direction, traceText(bytes).c_str()) >= 0;
  // The flush comes first in the test, so it runs even after a failed fprintf; an error in writing
  // out buffered text shows only here.
  if (std::fflush(file_) == 0 && written) return;
  std::fclose(file_);
  file_ = nullptr;
  failed_ = true;
}

bool SerialTrace::traceStopped() {
  if (!failed_ || failureTold_) return false;
  failureTold_ = true;
  return true;
}

}  // namespace talvor
