// Wall-clock time of a script run through the scripted runner in the current directory.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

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

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Wall time of `extra` on top of `base`, the median of several runs.
inline double scriptCostSeconds(const std::string& base, const std::string& extra, int repeats) {
  std::vector<double> with, without;
  for (int i = 0; i < repeats; ++i) {
    without.push_back(scriptWallSeconds(base));
    with.push_back(scriptWallSeconds(base + extra));
  }
  return std::max(0.0, median(with) - median(without));
}

// A fresh directory under the system's temporary one, current while the benchmark runs (the
// runner reads and writes its files there) and removed at the end.
class ScratchDirectory {
 public:
  explicit ScratchDirectory(const std::string& tag)
      : path_(std::filesystem::temp_directory_path() /
              ("talvor-bench-" + tag + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
  }
  ~ScratchDirectory() {
    std::filesystem::current_path("/");
    std::filesystem::remove_all(path_);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace talvor::bench
