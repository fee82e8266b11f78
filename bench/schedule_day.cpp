// Wall-clock cost of a day and two hours of the schedule in the scripted runner: the schedule
// of tests/scripts/schedule_day (an entry across midnight with tape and power, one with start
// = end stepped past, one in local time), once with the status refresh off as there and once
// with the refresh every 15 s.
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/script_timing.h"

namespace {

const char* kSchedule =
    "CH,HZ,SYNC,MEMLOCK,NBLANK,AGC,GAIN,NOTCH,ANT,MODE,BW,FREQMHZ,NAME,START,END\r\n"
    "1,M,OFF,OFF,OFF,S,OFF,OFF,1,AM,6.0,9.58,\"RADIO A\",2300TO,0100TFRF\r\n"
    "2,M,OFF,OFF,OFF,F,OFF,OFF,1,USB,2.3,14.2,\"HAM\",0500,0500\r\n"
    "3,K,ON,OFF,N,S,PRE,OFF,2,AM,4.0,7.195,\"LOCAL\",0500L,0600L\r\n";

// 22:58 to 00:58 two days later: 93 600 s of virtual time.
std::string dayScript(const std::string& refreshCommand) {
  return "clock 22:58:00\nrun 5\nline " + refreshCommand +
         "\nrun 3\nline SCHEDULE\nrun 0.5\nline SKED.TXT\nrun 1.5\n"
         "run 10910\nkey Space\nrun 3600\nkey Space\nrun 10800\nkey Down\nrun 68280\nsent\n";
}

}  // namespace

int main() {
  const talvor::bench::ScratchDirectory scratch("schedule");
  std::ofstream("TALVOR.CFG", std::ios::binary) << "COM1\r\n-5,bench\r\nR8B\r\nUTC\r\n";
  std::ofstream("SKED.TXT", std::ios::binary) << kSchedule;
  constexpr double kVirtual = 93600;
  const double off = talvor::bench::scriptWallSeconds(dayScript("REFRESH OFF"));
  const double every15 = talvor::bench::scriptWallSeconds(dayScript("RRATE 15"));
  std::printf("26 hours of schedule, refresh off: %.3f s of wall time (%.0f times real time)\n",
              off, kVirtual / off);
  std::printf(
      "26 hours of schedule, refresh every 15 s: %.3f s of wall time (%.0f times real time)\n",
      every15, kVirtual / every15);
  return 0;
}
