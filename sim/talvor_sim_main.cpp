// talvor-sim [--link PATH] [R8A|R8B]: the receiver emulator on a pseudo-terminal, in real
// time. The first line of standard output is the device to point the program at; each command
// the receiver acts on is logged to standard error. Lines typed on standard input inject line
// faults ("garbage on", "unplug", ...), add a carrier ("signal 7050 200") or turn the knob
// ("tune 7100"). Runs until SIGINT or SIGTERM.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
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
#include <optional>
#include <sstream>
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

void closePseudoTerminal(PseudoTerminal& pty) {
  if (pty.slave >= 0) close(pty.slave);
  if (pty.master >= 0) close(pty.master);
  pty = PseudoTerminal{};
}

// Points `link` at the device as /dev/serial/by-id does for an adapter: replaced in one step,
// so that a program opening the link never finds it missing.
bool updateLink(const std::string& link, const std::string& device) {
  if (link.empty()) return true;
  // Only a link of ours is replaced (and removed at the end), never a file of the user's.
  struct stat existing {};
  if (lstat(link.c_str(), &existing) == 0 && !S_ISLNK(existing.st_mode)) {
    errno = S_ISDIR(existing.st_mode) ? EISDIR : EEXIST;
    return false;
  }
  const std::string temporary = link + ".new";
  unlink(temporary.c_str());
  return symlink(device.c_str(), temporary.c_str()) == 0 &&
         rename(temporary.c_str(), link.c_str()) == 0;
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
    "acts on to standard error. Lines typed on standard input inject line faults:\n"
    "garbage on|off, truncate on|off, answer on|off, cts on|off, unplug, replug;\n"
    "\"signal KHZ RAW\" adds a carrier of raw strength 0-255 at KHZ, \"tune KHZ\" turns\n"
    "the tuning knob to KHZ.\n"
    "\n"
    "  --link PATH  keep a symbolic link at PATH to the present device, as\n"
    "               /dev/serial/by-id does for an adapter (found again after replug)\n"
    "  --help       show this help and exit\n"
    "  --version    show the version and exit\n";

// A frequency typed on standard input: a plain decimal number of kHz.
std::optional<double> kilohertz(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos)
    return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (*end != '\0' || !std::isfinite(value) || value > 1e9) return std::nullopt;
  return value;
}

// A raw signal strength, 0 to 255.
std::optional<int> rawLevel(const std::string& text) {
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const int value = std::stoi(text);
  if (value > 255) return std::nullopt;
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  sim::Model model = sim::Model::R8B;
  std::string modelName;
  std::string link;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--link" && i + 1 < argc) {
      link = argv[++i];
      continue;
    }
    if (argument.rfind("--link=", 0) == 0) {
      link = argument.substr(7);
      continue;
    }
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
  if (!updateLink(link, pty.path)) {
    std::perror("talvor-sim: --link");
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
  bool unplugged = false;
  bool ctsHeld = false;  // nothing is read from the program while CTS is held low
  bool stdinOpen = fcntl(STDIN_FILENO, F_GETFL) >= 0;
  std::string typed;
  // One line typed on standard input: a fault to inject, acknowledged on standard error.
  auto injectFault = [&](const std::string& line) {
    std::istringstream words(line);
    std::string what, how, extra;
    words >> what >> how >> extra;
    if (what.empty()) return;
    const bool on = how == "on";
    const bool onOff = (how == "on" || how == "off") && extra.empty();
    const auto khz = kilohertz(how);
    const auto raw = rawLevel(extra);
    std::string more;
    words >> more;
    if (what == "signal" && khz && raw && more.empty()) {
      receiver.addSignal(*khz, *raw);
    } else if (what == "tune" && khz && extra.empty()) {
      receiver.tuneKnob(*khz);
    } else if ((what == "garbage" || what == "truncate") && onOff) {
      receiver.setLineFault(what == "garbage" ? sim::LineFault::Garbage : sim::LineFault::Truncate,
                            on);
    } else if (what == "answer" && onOff) {
      receiver.setAnswering(on);
    } else if (what == "cts" && onOff) {
      ctsHeld = !on;
    } else if (what == "unplug" && how.empty() && !unplugged) {
      closePseudoTerminal(pty);
      // The name goes with the device, as /dev/serial/by-id loses it: a pseudo-terminal of
      // another program that gets the old number must not be found under it.
      if (!link.empty()) unlink(link.c_str());
      unplugged = true;
    } else if (what == "replug" && how.empty() && unplugged) {
      if (!openPseudoTerminal(pty) || !updateLink(link, pty.path)) {
        std::perror("talvor-sim: replug");
        return;
      }
      unplugged = false;
      std::printf("%s\n", pty.path.c_str());
      std::fflush(stdout);
    } else {
      std::fprintf(stderr,
                   "talvor-sim: not understood: %s (garbage|truncate|answer|cts on|off, "
                   "unplug, replug, signal KHZ RAW, tune KHZ)\n",
                   line.c_str());
      return;
    }
    std::fprintf(stderr, "talvor-sim: %s%s\n", line.c_str(),
                 what == "replug" ? (" on " + pty.path).c_str() : "");
  };
  for (;;) {
    pollfd fds[3] = {{unplugged || ctsHeld ? -1 : pty.master, POLLIN, 0},
                     {signals, POLLIN, 0},
                     {stdinOpen ? STDIN_FILENO : -1, POLLIN, 0}};
    // Unplugged, there is no device to look after: its check must not wake the wait.
    const double nextCheck = unplugged ? receiver.nextEventTime() : nextAbandonCheck;
    const int timeout = pollTimeout(std::min(receiver.nextEventTime(), nextCheck), elapsed());
    if (poll(fds, 3, timeout) < 0 && errno != EINTR) {
      std::perror("talvor-sim: poll");
      return 1;
    }
    if (fds[1].revents & POLLIN) break;
    if (fds[2].revents & (POLLIN | POLLHUP | POLLERR)) {
      char buffer[256];
      const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
      // The end of standard input changes nothing: the emulator often runs with none.
      if (n <= 0) stdinOpen = false;
      for (ssize_t i = 0; i < n; ++i) {
        if (buffer[i] != '\n') {
          if (typed.size() < 256) typed += buffer[i];
          continue;
        }
        injectFault(typed);
        typed.clear();
      }
    }
    if (!unplugged && (fds[0].revents & (POLLHUP | POLLERR)) && !(fds[0].revents & POLLIN)) {
      // Our own hold on the device should prevent this; if it happens, do not spin on it.
      pollfd stop{signals, POLLIN, 0};
      if (poll(&stop, 1, 50) > 0) break;
    }
    if (!unplugged && (fds[0].revents & POLLIN)) {
      unsigned char buffer[256];
      const ssize_t n = read(pty.master, buffer, sizeof buffer);
      const double t = elapsed();
      for (ssize_t i = 0; i < n; ++i) {
        receiver.receiveByte(buffer[i], t);
        writeLog(receiver.takeLog(), t);
      }
    }
    const double t = elapsed();
    if (!unplugged && t >= nextAbandonCheck) {
      releaseAbandonedDevice(pty.slave);
      nextAbandonCheck = t + kAbandonCheck;
    }
    receiver.advanceTo(t);
    writeLog(receiver.takeLog(), t);
    std::string out;
    std::uint8_t byte;
    while (receiver.takeOutput(t, byte)) out.push_back(static_cast<char>(byte));
    if (unplugged) continue;  // what the receiver says goes nowhere
    // With no one reading the device its buffer fills; what does not fit is lost, as on a line
    // with nothing at the other end.
    if (!out.empty() && write(pty.master, out.data(), out.size()) < 0 && errno != EAGAIN) {
      std::perror("talvor-sim: write");
      return 1;
    }
  }
  std::fprintf(stderr, "talvor-sim: stopped\n");
  closePseudoTerminal(pty);
  if (!link.empty()) unlink(link.c_str());
  return 0;
}
