// The receiver the process benchmarks run build/talvor against: build/talvor-sim on a
// pseudo-terminal, named in a TALVOR.CFG of its own folder.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/process_support.h"

namespace talvor::bench {

// Starts the emulator in `dir` and writes TALVOR.CFG there for its device (an R8B, local time).
inline testing::Child startBenchReceiver(const std::string& dir) {
  testing::Child sim =
      testing::startProcess(std::string(TALVOR_BINARY_DIR) + "/talvor-sim", {}, dir);
  const std::string device = testing::readLine(sim, 10);
  std::ofstream(dir + "/TALVOR.CFG") << device << "\r\n0,bench\r\nR8B\r\nLOCAL\r\n";
  return sim;
}

// Waits until `program` has woken the emulator `sim` (its first report request); when it has
// not within 20 s, says so, stops both and returns false.
inline bool wokeTheReceiver(testing::Child& program, testing::Child& sim) {
  if (testing::waitForText(sim.stderrPath, "RA", 20)) return true;
  std::fprintf(stderr, "talvor did not wake the emulator\n");
  testing::stopProcess(program);
  testing::stopProcess(sim);
  return false;
}

}  // namespace talvor::bench
