// The program's own share of a command's latency, measured on the scripted runner: virtual
// time carries the settle times and the bytes' time on the line at no wall-clock cost, so the
// wall-clock time of a run is the time the program itself spends.
//  - AGC FAST: from Enter to the redrawn status display;
//  - key echo: one key at COMMAND> until it shows on row 20.
#include <cstdio>
#include <string>

#include "bench/script_timing.h"

int main() {
  const talvor::bench::ScratchDirectory scratch("latency");

  const std::string wake = "start\nrun 4\nexpect 20 COMMAND>\n";
  // The command is complete when the status display shows the fast AGC; 0.3 s of virtual time
  // covers the settle times (0.15 s after AF, 0.15 s after RA) and the bytes on the line.
  const std::string typed = wake + "type AGC FAST\nrun 0.5\n";
  const std::string agcFast = "key Enter\nrun 0.4\nexpect 17 AGC F\n";
  const std::string echo = "type A\nrun 0.025\nexpect 20 COMMAND>A\n";
  const int repeats = 21;
  double command = talvor::bench::scriptCostSeconds(typed, agcFast, repeats);
  double keyEcho = talvor::bench::scriptCostSeconds(wake, echo, repeats);
  std::printf("AGC FAST, Enter to redrawn status, less settle and line time: %.2f ms\n",
              command * 1000);
  std::printf(
      "key echo at COMMAND> (virtual time to echo <= 25 ms checked), program time: %.2f ms\n",
      keyEcho * 1000);
  return 0;
}
