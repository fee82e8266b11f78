// CPU use of build/talvor --listen while a client polls `f` and `m` ten times a second, as a
// digital-mode program does, against build/talvor-sim on a pseudo-terminal. Every reply is
// checked. Usage: talvor-bench-network_poll [SECONDS] (default 60).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "bench/bench_receiver.h"
#include "tests/support/process_support.h"
#include "tests/support/tcp_client.h"

// The emulator comes first because the configuration file needs its device name. The exit status
// starts at 1 and turns 0 only when the poll loop has run with no wrong reply; both children are
// stopped either way.
int main(int argc, char** argv) {
  using namespace talvor::testing;
  const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
  const std::string bin = TALVOR_BINARY_DIR;
  const std::string dir = makeTempDirectory("netbench");
  Child sim = talvor::bench::startBenchReceiver(dir);
  const int port = freeTcpPort();
  Child program = startProcess(bin + "/talvor", {"--listen", std::to_string(port)}, dir,
                               {"SDL_VIDEODRIVER=offscreen"});
  TcpClient client;
  int status = 1;
  // RA in the emulator's log shows that the program has reached the receiver; until then no
  // connection is tried.
  if (waitForText(sim.stderrPath, "RA", 20) && client.connectTo(port, 10)) {
    std::this_thread::sleep_for(std::chrono::seconds(3));  // settle at COMMAND>
    const double before = processCpuSeconds(program.pid);
    const auto start = std::chrono::steady_clock::now();
    int polls = 0, wrong = 0;
    auto next = start;
    while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(seconds)) {
      client.sendText("f\nm\n");
      // One line answers f and two answer m, the mode and its width, so each round reads three.
      if (client.readLines(3, 2) != "7100000\nAM\n6000\n") ++wrong;
      ++polls;
      // The deadline advances by fixed steps, so a slow reply does not lower the rate: one
      // arriving at 250 ms finds 100 and 200 ms already past, and the next two polls follow
      // without a sleep.
      next += std::chrono::milliseconds(100);
      std::this_thread::sleep_until(next);
    }
    const double used = processCpuSeconds(program.pid) - before;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "network polls: %d of f and m in %.1f s, %d wrong; talvor used %.2f %% of a core "
        "(%.3f s CPU)\n",
        polls, wall, wrong, 100.0 * used / wall, used);
    status = wrong == 0 ? 0 : 1;
  } else {
    std::fprintf(stderr, "talvor did not start or listen\n");
  }
  stopProcess(program);
  stopProcess(sim);
  return status;
}
