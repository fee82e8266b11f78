// The program's own share of a command's latency, measured on the scripted runner: virtual
// time carries the settle times and the bytes' time on the line at no wall-clock cost, so the
// wall-clock time of a run is the time the program itself spends.
//  - AGC FAST: from Enter to the redrawn status display;
//  - key echo: one key at COMMAND> until it shows on row 20.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/script_timing.h"

namespace {

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Wall time of `extra` on top of `base`, the median of several runs.
double costOf(const std::string& base, const std::string& extra, int repeats) {
  std::vector<double> with, without;
  for (int i = 0; i < repeats; ++i) {
    without.push_back(talvor::bench::scriptWallSeconds(base));
    with.push_back(talvor::bench::scriptWallSeconds(base + extra));
  }
  return std::max(0.0, median(with) - median(without));
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("talvor-bench-latency-" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::current_path(dir);

  const std::string wake = "start\nrun 4\nexpect 20 COMMAND>\n";
  // The command is complete when the status display shows the fast AGC; 0.3 s of virtual time
  // covers the settle times (0.15 s after AF, 0.15 s after RA) and the bytes on the line.
  const std::string typed = wake + "type AGC FAST\nrun 0.5\n";
  const std::string agcFast = "key Enter\nrun 0.4\nexpect 17 AGC F\n";
  const std::string echo = "type A\nrun 0.025\nexpect 20 COMMAND>A\n";
  const int repeats = 21;
  double command = costOf(typed, agcFast, repeats);
  double keyEcho = costOf(wake, echo, repeats);
  std::printf("AGC FAST, Enter to redrawn status, less settle and line time: %.2f ms\n",
              command * 1000);
  std::printf(
      "key echo at COMMAND> (virtual time to echo <= 25 ms checked), program time: %.2f ms\n",
      keyEcho * 1000);
  fs::current_path("/");
  fs::remove_all(dir);
  return 0;
}
