// The receiver the process benchmarks run build/talvor against: build/talvor-sim on a
// pseudo-terminal, named in a TALVOR.CFG of its own folder.
#pragma once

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

}  // namespace talvor::bench
