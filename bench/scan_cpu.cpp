// The program's own work during a minute of SCAN FREQ SPECIAL against the emulator, on the
// scripted runner's virtual time: the wall time one virtual minute costs, as a share of a
// core. The runner's emulator and screen are counted in, so the program's share is smaller.
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/script_timing.h"

int main() {
  const talvor::bench::ScratchDirectory scratch("scan");
  {
    std::ofstream list("LIST.TXT", std::ios::binary);
    list << " FREQKHZ    NAME\r\n";
    for (int i = 0; i < 200; ++i) list << 5000 + 5 * i << "  STATION " << i << "\r\n";
  }
  bool met = true;
  for (const char* delay : {"0.2", "1", "5"}) {
    const std::string script = std::string("radio noise on\nrun 3\nline SCNF\nrun 1\nline ") +
                               delay +
                               "\nline list.txt\nline\nline\nline\nrun 2\nline\nrun 60\n"
                               "key E\nrun 2\n";
    const double base =
        talvor::bench::scriptWallSeconds("radio noise on\nrun 3\nrun 1\nrun 2\nrun 60\nrun 2\n");
    const double wall = talvor::bench::scriptWallSeconds(script);
    const double share = 100.0 * wall / 60.0;
    if (share >= 1) met = false;
    std::printf(
        "60 s of SCAN FREQ SPECIAL, delay %s s: %.3f s of wall time = %.3f %% of a core "
        "(at COMMAND> for as long: %.3f s)\n",
        delay, wall, share, base);
  }
  std::printf("target (under 1 %% of a core): %s\n", met ? "met" : "MISSED");
  return 0;
}
