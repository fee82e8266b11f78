// CPU use and wake-ups of build/talvor at rest at COMMAND> against build/talvor-sim on a
// pseudo-terminal. Uses the session's display, else an Xvfb of its own, else SDL's offscreen
// driver. A wake-up is one sleep of the program's thread that ended (a voluntary switch).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "bench/bench_receiver.h"
#include "bench/desktop_session.h"
#include "bench/rest_use.h"
#include "tests/support/process_support.h"

int main(int argc, char** argv) {
  using namespace talvor::testing;
  double seconds = argc > 1 ? std::atof(argv[1]) : 10;
  std::string bin = TALVOR_BINARY_DIR;
  std::string dir = makeTempDirectory("idle");
  Child sim = talvor::bench::startBenchReceiver(dir);
  talvor::bench::DesktopSession session;
  Child program = startProcess(bin + "/talvor", {}, dir, session.env());
  if (!talvor::bench::wokeTheReceiver(program, sim)) return 1;
  std::this_thread::sleep_for(std::chrono::seconds(3));  // settle at COMMAND>
  const talvor::bench::RestUse rest = talvor::bench::measureRest(program.pid, seconds);
  const double used = rest.cpu, wall = rest.wall;
  const long wakes = rest.wakes;
  stopProcess(program);
  stopProcess(sim);
  std::printf("idle at COMMAND>: %.2f %% of a core (%.3f s CPU in %.1f s, %s)\n",
              100.0 * used / wall, used, wall, session.kind().c_str());
  std::printf("wake-ups at COMMAND>: %.2f a second (%ld in %.1f s; target at most 0.5)\n",
              static_cast<double>(wakes) / wall, wakes, wall);
  return 0;
}
