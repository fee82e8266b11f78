// What --follow costs: build/talvor at rest at COMMAND> with --follow against build/talvor-sim
// on a pseudo-terminal, for 60 s (or the seconds given). CPU, wake-ups of the main thread and
// the line's time: the status refreshes the emulator logged meanwhile, at about 150 ms of
// line time each (the command, the settle and the 35-character report at 9600 bit/s).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "bench/bench_receiver.h"
#include "bench/desktop_session.h"
#include "bench/rest_use.h"
#include "tests/support/process_support.h"

namespace {

// The "RA" lines the emulator has logged so far ("  12.345  RA").
long reportsAsked(const std::string& log) {
  std::ifstream in(log);
  long count = 0;
  for (std::string line; std::getline(in, line);) {
    const std::size_t end = line.find_last_not_of(" \r");
    if (end != std::string::npos && end >= 3 && line.compare(end - 3, 4, "  RA") == 0) ++count;
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace talvor::testing;
  const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
  const std::string bin = TALVOR_BINARY_DIR;
  const std::string dir = makeTempDirectory("follow");
  Child sim = talvor::bench::startBenchReceiver(dir);
  talvor::bench::DesktopSession session;
  Child program = startProcess(bin + "/talvor", {"--follow"}, dir, session.env());
  if (!talvor::bench::wokeTheReceiver(program, sim)) return 1;
  std::this_thread::sleep_for(std::chrono::seconds(3));  // settle at COMMAND>
  const long asked = reportsAsked(sim.stderrPath);
  const talvor::bench::RestUse rest = talvor::bench::measureRest(program.pid, seconds);
  const long refreshes = reportsAsked(sim.stderrPath) - asked;
  stopProcess(program);
  stopProcess(sim);
  const double wall = rest.wall;
  std::printf(
      "--follow at COMMAND>: %.2f %% of a core (%.3f s CPU in %.1f s, %s; target at most "
      "0.5 %%)\n",
      100.0 * rest.cpu / wall, rest.cpu, wall, session.kind().c_str());
  std::printf("wake-ups with --follow: %.2f a second (%ld in %.1f s)\n",
              static_cast<double>(rest.wakes) / wall, rest.wakes, wall);
  std::printf("status refreshes: %.2f a second (%ld); the line busy about %.0f %% of the time\n",
              static_cast<double>(refreshes) / wall, refreshes,
              100.0 * static_cast<double>(refreshes) * 0.15 / wall);
  return 0;
}
