// CPU use and wake-ups of build/talvor at COMMAND> while its device is gone: build/talvor-sim
// --link on a pseudo-terminal is told to unplug, and the program looks for the link's name
// once a second. Uses the session's display, else an Xvfb of its own, else SDL's offscreen
// driver.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "bench/bench_receiver.h"
#include "bench/desktop_session.h"
#include "bench/rest_use.h"
#include "tests/support/process_support.h"

int main(int argc, char** argv) {
  using namespace talvor::testing;
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
  const std::string bin = TALVOR_BINARY_DIR;
  const std::string dir = makeTempDirectory("unplugged");
  const std::string link = dir + "/LINK";
  Child sim = startProcess(bin + "/talvor-sim", {"--link", link}, dir, {}, true);
  readLine(sim, 10);
  std::ofstream(dir + "/TALVOR.CFG") << link << "\r\n0,bench\r\nR8B\r\nLOCAL\r\n";
  talvor::bench::DesktopSession session;
  Child program = startProcess(bin + "/talvor", {}, dir, session.env());
  if (!talvor::bench::wokeTheReceiver(program, sim)) return 1;
  std::this_thread::sleep_for(std::chrono::seconds(2));  // settle at COMMAND>
  writeLine(sim, "unplug");
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the program has noticed
  const talvor::bench::RestUse rest = talvor::bench::measureRest(program.pid, seconds);
  const double used = rest.cpu, wall = rest.wall;
  const long wakes = rest.wakes;
  const bool running = waitFor(program, 0.1) < 0;
  stopProcess(program);
  stopProcess(sim);
  if (!running) {
    std::fprintf(stderr, "talvor ended while its device was gone\n");
    return 1;
  }
  std::printf(
      "waiting for the device: %.2f %% of a core (%.3f s CPU in %.1f s, %s; target "
      "under 0.5 %%)\n",
      100.0 * used / wall, used, wall, session.kind().c_str());
  std::printf("wake-ups while waiting: %.2f a second (%ld in %.1f s)\n",
              static_cast<double>(wakes) / wall, wakes, wall);
  return 0;
}
