// CPU use of the scan command mode while the receiver runs a 60 s A-B scan: the program's work
// in the scripted runner, where the virtual time it waits through costs no wall time, so the
// wall time of the scan is what the program (and the in-process emulator) spent on it.
#include <cstdio>
#include <string>

#include "bench/script_timing.h"

int main() {
  const talvor::bench::ScratchDirectory scratch("scan");
  // A TIME scan of 7000-7100 kHz that stops on two carriers and resumes after 5 s each.
  const std::string setup =
      "radio signal 7030 150\nradio signal 7070 150\nrun 3\n"
      "line SCAN\nrun 0.5\nline A-B\nrun 0.3\nline TIME\nrun 0.3\nline M\nrun 0.3\n"
      "line K\nrun 0.3\nline 7000\nrun 0.3\nline 7100\nrun 0.3\nline Y\nrun 6\n"
      "key Space\nrun 1\nline\nrun 1\n";
  constexpr double kScanSeconds = 60;
  const double before = talvor::bench::scriptWallSeconds(setup);
  const double with = talvor::bench::scriptWallSeconds(setup + "run 60\n");
  const double scan = with - before;
  std::printf("60 s A-B scan in the scan command mode: %.3f s of work, %.3f %% of a core\n", scan,
              100.0 * scan / kScanSeconds);
  return 0;
}
