// What build/talvor --terminal writes to its terminal at rest at COMMAND> (against
// build/talvor-sim), and the CPU it takes meanwhile: an idle status screen writes nothing but
// the clocks when their minute turns.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_receiver.h"
#include "tests/support/process_support.h"

namespace {

using Clock = std::chrono::steady_clock;

// Output that comes within this of the previous output belongs to the same refresh.
constexpr double kBurstGap = 0.3;

// One stretch of output: the time its first bytes were read, and those bytes with whatever
// followed closely enough to be joined to them.
struct Burst {
  double at = 0;  // seconds into the measurement
  std::string bytes;
};

// The bytes as C would write them, so that what was sent can be read.
std::string escaped(const std::string& bytes) {
  std::string text;
  for (const char byte : bytes) {
    // Without this cast a byte from 0x80 up could be negative where char is signed, and %02x would
    // print it as ffffff80 instead of 80.
    const auto c = static_cast<unsigned char>(byte);
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02x", c);
    // A backslash is written as \x5c, so one in the output can't be mistaken for the start of an
    // escape.
    text += (c >= 32 && c < 127 && c != '\\') ? std::string(1, static_cast<char>(c)) : hex;
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace talvor::testing;
  // The default is just over a minute, so that at least one turn of the minute falls inside it.
  const double seconds = argc > 1 ? std::atof(argv[1]) : 61;
  const std::string bin = TALVOR_BINARY_DIR;
  const std::string dir = makeTempDirectory("terminal-bench");
  Child sim = talvor::bench::startBenchReceiver(dir);

  int master = -1;
  winsize size{};
  size.ws_row = 30;
  size.ws_col = 80;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    // Errors go to a file, as on the pseudo-terminal they would be counted as screen output.
    int err = ::open("talvor.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) ::dup2(err, STDERR_FILENO);
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("LANG", "C.UTF-8", 1);
    ::unsetenv("LC_ALL");
    const std::string program = bin + "/talvor";
    ::execl(program.c_str(), program.c_str(), "--terminal", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (pid < 0) {
    std::fprintf(stderr, "no pseudo-terminal for the program\n");
    stopProcess(sim);
    return 1;
  }

  std::string output;
  std::vector<Burst> bursts;
  Clock::time_point measureFrom{};
  Clock::time_point lastOutput = Clock::now();
  bool measuring = false;
  double cpuBefore = 0;
  const Clock::time_point started = Clock::now();
  // Two phases share this loop: waiting for the prompt, then measuring. It ends when the measured
  // time is up, when no quiet prompt has come after 30 s, or when the terminal gives no more data.
  for (;;) {
    const Clock::time_point now = Clock::now();
    const double sinceStart = std::chrono::duration<double>(now - started).count();
    // The prompt alone is not enough: 3 s of silence must follow the last output, so that the
    // first drawing of the screen stays out of the figures. The text is gathered over all reads,
    // so a prompt split between two is still found.
    if (!measuring && output.find("COMMAND>") != std::string::npos &&
        std::chrono::duration<double>(now - lastOutput).count() > 3) {
      measuring = true;
      measureFrom = now;
      cpuBefore = processCpuSeconds(pid);
    }
    if (measuring && std::chrono::duration<double>(now - measureFrom).count() >= seconds) break;
    if (!measuring && sinceStart > 30) {
      std::fprintf(stderr, "talvor did not come to COMMAND>\n");
      break;
    }
    pollfd pfd{master, POLLIN, 0};
    // The 100 ms limit brings the loop back to its time checks even when the program writes
    // nothing, which is the expected case at rest.
    if (::poll(&pfd, 1, 100) <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    const Clock::time_point at = Clock::now();
    if (measuring) {
      const double when = std::chrono::duration<double>(at - measureFrom).count();
      // The gap runs from the previous read, not from the start of the burst: reads at 10.0, 10.2
      // and 10.4 s make one burst, and one at 10.8 s opens the next. The empty check makes sure
      // there is a burst to append to.
      if (bursts.empty() || std::chrono::duration<double>(at - lastOutput).count() > kBurstGap)
        bursts.push_back(Burst{when, {}});
      bursts.back().bytes.append(buffer, static_cast<std::size_t>(n));
    } else {
      output.append(buffer, static_cast<std::size_t>(n));
    }
    lastOutput = at;
  }
  const double wall =
      measuring ? std::chrono::duration<double>(Clock::now() - measureFrom).count() : 0;
  // Read before the program is ended and reaped, while its pid still has CPU figures to give.
  const double used = measuring ? processCpuSeconds(pid) - cpuBefore : 0;
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(master);
  stopProcess(sim);
  // Left until here so that the program and the receiver are already stopped on this path too.
  if (!measuring) return 1;

  std::size_t total = 0;
  for (const Burst& burst : bursts) total += burst.bytes.size();
  std::printf("at rest at COMMAND> for %.1f s: %.3f %% of a core (%.3f s CPU)\n", wall,
              100.0 * used / wall, used);
  // Every status refresh and clock update between them wrote nothing at all.
  std::printf(
      "bytes written: %zu in %zu refresh(es) that changed something (a minute's turn "
      "changes both clocks, UTC and LOCAL)\n",
      total, bursts.size());
  for (const Burst& burst : bursts)
    std::printf("  at %5.1f s: %zu bytes: %s\n", burst.at, burst.bytes.size(),
                escaped(burst.bytes).c_str());
  return 0;
}
