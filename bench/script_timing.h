// Wall-clock time of a script run through the scripted runner in the current directory.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tools/script_runner.h"

namespace talvor::bench {

// Virtual time costs no wall time, so what this measures is the program's own work. A script
// that does not run to its end stops the benchmark.
inline double scriptWallSeconds(const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  auto start = std::chrono::steady_clock::now();
  int status = talvor::runner::runScript(in, out, err);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (status != 0) {
    std::fprintf(stderr, "script failed (%d):\n%s%s\n", status, out.str().c_str(),
                 err.str().c_str());
    std::exit(1);
  }
  return seconds;
}

}  // namespace talvor::bench
