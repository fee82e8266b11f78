// What talvor-sim logged on its standard error: one command a line after the time.
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process_support.h"

namespace talvor::testing {

// The commands logged so far, in order ("     5.021  U" gives "U").
inline std::vector<std::string> simCommands(const std::string& log) {
  std::vector<std::string> commands;
  std::istringstream in(readText(log));
  for (std::string line; std::getline(in, line);) {
    char* end = nullptr;
    std::strtod(line.c_str(), &end);
    if (end == line.c_str() ||
        line.compare(static_cast<std::size_t>(end - line.c_str()), 2, "  ") != 0)
      continue;
    commands.push_back(line.substr(static_cast<std::size_t>(end - line.c_str()) + 2));
  }
  return commands;
}

// The frequency of the last "F …" command logged after the first `skip` commands, in kHz
// ("F 7150." gives 7150); 0 when there is none.
inline double lastTunedKhz(const std::string& log, std::size_t skip = 0) {
  const std::vector<std::string> commands = simCommands(log);
  for (std::size_t i = commands.size(); i > skip; --i)
    if (commands[i - 1].rfind("F ", 0) == 0) return std::atof(commands[i - 1].c_str() + 2);
  return 0;
}

}  // namespace talvor::testing
