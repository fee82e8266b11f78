// Wall-clock cost of virtual time in the scripted runner: an hour at COMMAND> with a carrier
// and the noise floor, and ten minutes of commands.
#include <cstdio>
#include <string>

#include "bench/script_timing.h"

int main() {
  const talvor::bench::ScratchDirectory scratch("virtual");
  double idle =
      talvor::bench::scriptWallSeconds("radio noise on\nradio signal 7102 150\nrun 3\nrun 3600\n");
  std::string busy = "run 3\n";
  for (int i = 0; i < 120; ++i) busy += "line AGC FAST\nrun 2\nline F7.1\nrun 2\nline RSS\nrun 1\n";
  double commands = talvor::bench::scriptWallSeconds(busy);
  std::printf("one hour of virtual time at COMMAND>: %.3f s of wall time\n", idle);
  std::printf("ten minutes of virtual time, 360 commands: %.3f s of wall time\n", commands);
  return 0;
}
