// The spectrum display's own time, measured on the scripted runner: virtual time carries the
// settle times, the receiver's scan steps and the bytes on the line at no wall-clock cost, so
// the wall-clock time of a run is the time the program itself spends.
//  - a 302-point chunk: from its last sample line to the plotted trace (target under 2 ms);
//  - an arrow key in the pointer mode until the pointer has moved (target under 5 ms);
//  - the pointer mode left idle for 60 s, status refreshes included (target under 1 % of a
//    core).
#include <cstdio>
#include <string>

#include "bench/script_timing.h"

int main() {
  const talvor::bench::ScratchDirectory scratch("spectrum");

  const std::string form =
      "radio signal 7050 200\nradio signal 7200 150\nradio noise on\nstart\nrun 4\n"
      "line SPECTRUM\nrun 1\nline K\nline 7000\nline 7300\nline M\nline 1\nline 5\nline Y\n";
  // The chunk's last sample line arrives at about 17.62 s after Y and its trace is drawn at
  // 18.08 s (SCF, its settle time and the upper limit set again come first); the pointer mode
  // begins at 18.10 s.
  const std::string beforeLastLine = form + "run 17.6\n";
  const std::string toPlot = "run 0.49\npixel 436 91\n";
  const std::string pointerMode = form + "run 20\nexpect 26 <E> EXIT\n";
  const std::string arrow = "key Right\nrun 0.05\nexpect 22 7005.00 kHz\n";
  const std::string idle = "run 60\n";
  const int repeats = 15;
  const double chunk = talvor::bench::scriptCostSeconds(beforeLastLine, toPlot, repeats);
  const double move = talvor::bench::scriptCostSeconds(pointerMode, arrow, repeats);
  const double rest = talvor::bench::scriptCostSeconds(pointerMode, idle, 5);
  std::printf("302-point chunk, last sample line to plotted trace, program time: %.2f ms\n",
              chunk * 1000);
  std::printf("arrow key to moved pointer (virtual time <= 50 ms checked), program time: %.2f ms\n",
              move * 1000);
  std::printf("pointer mode idle for 60 s: %.3f %% of a core (%.1f ms of program time)\n",
              100.0 * rest / 60.0, rest * 1000);
  return 0;
}
