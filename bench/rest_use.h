// What a running program uses while it is left alone: its CPU time and the wake-ups of its
// main thread (sleeps that ended: voluntary switches) over a measured stretch of wall time.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <thread>

#include "bench/desktop_session.h"
#include "tests/support/process_support.h"

namespace talvor::bench {

struct RestUse {
  double cpu = 0;   // seconds of CPU
  double wall = 0;  // seconds measured
  long wakes = 0;
};

inline RestUse measureRest(pid_t pid, double seconds) {
  const std::string mainThread = std::to_string(pid) + "/task/" + std::to_string(pid);
  const long wakesBefore = procStatusField(mainThread, "voluntary_ctxt_switches");
  const double before = testing::processCpuSeconds(pid);
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  RestUse use;
  use.cpu = testing::processCpuSeconds(pid) - before;
  use.wakes = procStatusField(mainThread, "voluntary_ctxt_switches") - wakesBefore;
  use.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return use;
}

}  // namespace talvor::bench
