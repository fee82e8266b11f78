#include "platform/posix_serial.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/device_access.h"
#include "platform/device_identity.h"

namespace talvor {

namespace {
constexpr std::size_t kReceiveLimit = 1 << 20;
// Reads a call of fill() makes at most: a device that never stops sending must not keep the
// program from its keys and its window.
constexpr int kReadsPerFill = 16;

std::string reasonFor(int error, const std::string& device = "") {
  std::string reason = std::strerror(error);
  if (error == EACCES) {
    const std::string advice = deviceAccessAdvice(device);
    reason += advice.empty() ? " (the user must be in the dialout group)" : "; " + advice;
  }
  if (error == EBUSY || error == EWOULDBLOCK) reason = "the port is in use by another program";
  return reason;
}

// What a read, write or ioctl gives once the device has gone (an adapter pulled out, the
// other end of a pseudo-terminal closed); anything else may pass.
bool deviceGone(int error) {
  return error == EIO || error == ENXIO || error == ENODEV || error == EPIPE;
}

bool sameDevice(const struct stat& device, int fd) {
  struct stat other {};
  return ::fstat(fd, &other) == 0 && S_ISCHR(other.st_mode) && other.st_rdev == device.st_rdev;
}

// The terminal the program runs in (its controlling terminal, or the one its standard streams
// are on): set up as a serial line, it would take the program's own screen and keys.
bool isOwnTerminal(int fd) {
  struct stat device {};
  if (::fstat(fd, &device) != 0 || !S_ISCHR(device.st_mode)) return false;
  // /dev/tty itself, whichever terminal it stands for.
  if (major(device.st_rdev) == 5 && minor(device.st_rdev) == 0) return true;
  for (int standard = 0; standard <= 2; ++standard)
    if (::isatty(standard) && sameDevice(device, standard)) return true;
  const int tty = ::open("/dev/tty", O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (tty < 0) return false;
  const bool same = sameDevice(device, tty);
  ::close(tty);
  return same;
}
}  // namespace

PosixSerialPort::~PosixSerialPort() {
  close();
}

bool PosixSerialPort::sameDeviceAgain(const std::string& device, std::string& error) {
  if (!lost_ || device != openedPath_) return true;
  // Another program's terminal soon gets a gone pseudo-terminal's number; a symbolic link
  // (which its owner keeps pointing at the right one) is followed.
  if (namesPseudoTerminal(device)) {
    error = "the pseudo-terminal " + device + " has gone; its number may now be another's";
    return false;
  }
  const std::string identity = deviceIdentity(device);
  if (identity != openedIdentity_) {
    error = device + " is now another device (" + identity + ")";
    return false;
  }
  return true;
}

bool PosixSerialPort::open(const std::string& device, std::string& error) {
  close();
  if (!sameDeviceAgain(device, error)) return false;
  int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = reasonFor(errno, device);
    return false;
  }
  if (isOwnTerminal(fd)) {
    error = "it is the terminal this program runs in, not the receiver's serial port";
    ::close(fd);
    return false;
  }
  // Two programs must not share the receiver: TIOCEXCL (set once the port is ready) keeps
  // others from opening the device, the lock also covers programs run as root.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    error = reasonFor(EBUSY);
    ::close(fd);
    return false;
  }
  termios tio{};
  if (::tcgetattr(fd, &tio) != 0) {
    error = std::string("not a serial port: ") + std::strerror(errno);
    ::close(fd);
    return false;
  }
  ::cfmakeraw(&tio);
  tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB);
  tio.c_cflag |= CS8 | CREAD | CLOCAL | CRTSCTS;
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  ::cfsetispeed(&tio, B9600);
  ::cfsetospeed(&tio, B9600);
  if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
    error = std::string("cannot set 9600 bit/s 8N1: ") + std::strerror(errno);
    ::close(fd);
    return false;
  }
  // Whatever the device held from before this run (a pseudo-terminal keeps what its other end
  // sent while no one had it open) is no answer to this run's commands.
  ::tcflush(fd, TCIOFLUSH);
  ::ioctl(fd, TIOCEXCL);
  fd_ = fd;
  hungUp_ = false;
  if (!lost_ || device != openedPath_) {
    openedPath_ = device;
    openedIdentity_ = deviceIdentity(device);
  }
  lost_ = false;
  received_.clear();
  unsent_.clear();
  return true;
}

void PosixSerialPort::close() {
  // A pseudo-terminal keeps its exclusive mode after the last close while its other end stays
  // open; without this the next run could not open the emulator's device again.
  if (fd_ >= 0) {
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    if (hungUp_) lost_ = true;
  }
  fd_ = -1;
  hungUp_ = false;
  unsent_.clear();
}

void PosixSerialPort::noteFailure(int error) {
  if (fd_ >= 0 && deviceGone(error)) hungUp_ = true;
}

void PosixSerialPort::flushPending() {
  while (fd_ >= 0 && !unsent_.empty()) {
    std::uint8_t chunk[256];
    std::size_t n = 0;
    while (n < sizeof chunk && n < unsent_.size()) {
      chunk[n] = unsent_[n];
      ++n;
    }
    ssize_t written = ::write(fd_, chunk, n);
    if (written < 0) noteFailure(errno);
    if (written <= 0) return;
    unsent_.erase(unsent_.begin(), unsent_.begin() + written);
  }
}

void PosixSerialPort::write(const std::uint8_t* data, std::size_t length) {
  if (fd_ < 0) return;
  unsent_.insert(unsent_.end(), data, data + length);
  flushPending();
}

std::size_t PosixSerialPort::outputPending() {
  if (fd_ < 0) return 0;
  flushPending();
  int queued = 0;
  if (::ioctl(fd_, TIOCOUTQ, &queued) != 0) {
    noteFailure(errno);
    queued = 0;
  }
  // Nothing more leaves a device that has gone.
  if (hungUp_) return 0;
  return unsent_.size() + static_cast<std::size_t>(queued > 0 ? queued : 0);
}

void PosixSerialPort::discardOutput() {
  unsent_.clear();
  if (fd_ >= 0) ::tcflush(fd_, TCOFLUSH);
}

void PosixSerialPort::fill() {
  if (fd_ < 0) return;
  std::uint8_t buffer[512];
  for (int reads = 0; reads < kReadsPerFill; ++reads) {
    ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n < 0) noteFailure(errno);
    if (n <= 0) return;
    // A receiver that floods the line must not grow the buffer without bound.
    if (received_.size() + static_cast<std::size_t>(n) > kReceiveLimit) continue;
    received_.insert(received_.end(), buffer, buffer + n);
    arrived_ += static_cast<unsigned long>(n);
  }
}

bool PosixSerialPort::dataWaiting() {
  if (received_.empty()) fill();
  return !received_.empty();
}

int PosixSerialPort::readByte() {
  if (!dataWaiting()) return -1;
  int byte = received_.front();
  received_.pop_front();
  return byte;
}

}  // namespace talvor
