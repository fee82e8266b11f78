// talvor-sim [R8A|R8B]: the receiver emulator on a pseudo-terminal, in real time. The first
// line of standard output is the device to point the program at; each command the receiver
// acts on is logged to standard error. Runs until SIGINT or SIGTERM.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>

#include "sim/receiver.h"

namespace {

struct PseudoTerminal {
  int master = -1;
  int slave = -1;  // held open so that the master never sees a hang-up
  std::string path;
};

bool openPseudoTerminal(PseudoTerminal& pty) {
  pty.master = posix_openpt(O_RDWR | O_NOCTTY);
  if (pty.master < 0 || grantpt(pty.master) != 0 || unlockpt(pty.master) != 0) return false;
  const char* name = ptsname(pty.master);
  if (!name) return false;
  pty.path = name;
  pty.slave = open(name, O_RDWR | O_NOCTTY);
  if (pty.slave < 0) return false;
  termios mode{};
  if (tcgetattr(pty.slave, &mode) != 0) return false;
  cfmakeraw(&mode);
  cfsetispeed(&mode, B9600);
  cfsetospeed(&mode, B9600);
  if (tcsetattr(pty.slave, TCSANOW, &mode) != 0) return false;
  const int flags = fcntl(pty.master, F_GETFL);
  return flags >= 0 && fcntl(pty.master, F_SETFL, flags | O_NONBLOCK) == 0;
}

double secondsSinceMidnight() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
}

// Milliseconds for poll until `when`, rounded up so that the event is due on waking.
int pollTimeout(double when, double now) {
  if (!std::isfinite(when)) return -1;
  const double ms = std::ceil((when - now) * 1000.0);
  if (ms <= 0) return 0;
  return ms > 60'000 ? 60'000 : static_cast<int>(ms);
}

// How often a device left in exclusive mode is looked at.
constexpr double kAbandonCheck = 0.5;

// The program opens the device in exclusive mode and under a lock. A program killed before it
// could clear that mode would keep every later one out, since a pseudo-terminal keeps it while
// its other end is open: once nobody holds the lock any more, clear it.
void releaseAbandonedDevice(int slave) {
  int exclusive = 0;
  if (ioctl(slave, TIOCGEXCL, &exclusive) != 0 || !exclusive) return;
  if (flock(slave, LOCK_EX | LOCK_NB) != 0) return;  // still in use
  ioctl(slave, TIOCNXCL);
  flock(slave, LOCK_UN);
}

void writeLog(const std::string& text, double t) {
  if (text.empty()) return;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end == std::string::npos ? end : end - start);
    std::fprintf(stderr, "%10.3f  %s\n", t, line.c_str());
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

// The emulator shares no code with the program, its command line included.
constexpr const char* kUsage =
    "usage: talvor-sim [OPTION]... [R8A|R8B]\n"
    "The receiver emulator (R8B unless told otherwise) on a pseudo-terminal: prints the\n"
    "device to give talvor (--port), serves it until interrupted and logs each command it\n"
    "acts on to standard error.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
  sim::Model model = sim::Model::R8B;
  std::string modelName;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help") {
      std::printf("%s", kUsage);
      return 0;
    }
    if (argument == "--version") {
      std::printf("talvor-sim %s\n", TALVOR_VERSION);
      return 0;
    }
    std::string error;
    if (argument.size() > 1 && argument[0] == '-') {
      error = "unknown option " + argument.substr(0, argument.find('='));
    } else if ((argument != "R8A" && argument != "R8B") || !modelName.empty()) {
      error = "unexpected argument " + argument + " (the model is R8A or R8B)";
    }
    if (!error.empty()) {
      std::fprintf(stderr, "talvor-sim: %s\n%s", error.c_str(), kUsage);
      return 2;
    }
    modelName = argument;
  }
  if (modelName == "R8A") model = sim::Model::R8A;

  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  if (sigprocmask(SIG_BLOCK, &stopSignals, nullptr) != 0) return 1;
  const int signals = signalfd(-1, &stopSignals, SFD_CLOEXEC);
  if (signals < 0) {
    std::perror("talvor-sim: signalfd");
    return 1;
  }

  PseudoTerminal pty;
  if (!openPseudoTerminal(pty)) {
    std::perror("talvor-sim: pseudo-terminal");
    return 1;
  }
  std::printf("%s\n", pty.path.c_str());
  std::fflush(stdout);

  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  auto elapsed = [start] { return std::chrono::duration<double>(Clock::now() - start).count(); };

  sim::Receiver receiver(model, secondsSinceMidnight());
  std::fprintf(stderr, "talvor-sim: %s on %s\n", model == sim::Model::R8B ? "R8B" : "R8A",
               pty.path.c_str());

  double nextAbandonCheck = kAbandonCheck;
  for (;;) {
    pollfd fds[2] = {{pty.master, POLLIN, 0}, {signals, POLLIN, 0}};
    const int timeout =
        pollTimeout(std::min(receiver.nextEventTime(), nextAbandonCheck), elapsed());
    if (poll(fds, 2, timeout) < 0 && errno != EINTR) {
      std::perror("talvor-sim: poll");
      return 1;
    }
    if (fds[1].revents & POLLIN) break;
    if ((fds[0].revents & (POLLHUP | POLLERR)) && !(fds[0].revents & POLLIN)) {
      // Our own hold on the device should prevent this; if it happens, do not spin on it.
      pollfd stop{signals, POLLIN, 0};
      if (poll(&stop, 1, 50) > 0) break;
    }
    if (fds[0].revents & POLLIN) {
      unsigned char buffer[256];
      const ssize_t n = read(pty.master, buffer, sizeof buffer);
      const double t = elapsed();
      for (ssize_t i = 0; i < n; ++i) {
        receiver.receiveByte(buffer[i], t);
        writeLog(receiver.takeLog(), t);
      }
    }
    const double t = elapsed();
    if (t >= nextAbandonCheck) {
      releaseAbandonedDevice(pty.slave);
      nextAbandonCheck = t + kAbandonCheck;
    }
    receiver.advanceTo(t);
    writeLog(receiver.takeLog(), t);
    std::string out;
    std::uint8_t byte;
    while (receiver.takeOutput(t, byte)) out.push_back(static_cast<char>(byte));
    // With no one reading the device its buffer fills; what does not fit is lost, as on a line
    // with nothing at the other end.
    if (!out.empty() && write(pty.master, out.data(), out.size()) < 0 && errno != EAGAIN) {
      std::perror("talvor-sim: write");
      return 1;
    }
  }
  std::fprintf(stderr, "talvor-sim: stopped\n");
  close(pty.slave);
  close(pty.master);
  return 0;
}
