// The commands entered at COMMAND>, kept across runs, and where the prompt stands among them.
#pragma once

#include <string>
#include <vector>

namespace talvor {

struct CommandHistory {
  std::vector<std::string> commands;  // oldest first
  bool loaded = false;                // read from its file once, at the first prompt
  int enteredSinceSave = 0;
  // The line being typed when the wheel entered a command of its own: the next prompt
  // starts with it, the cursor where it was.
  std::string heldLine;
  int heldCursor = 0;  // 0: nothing held
};

}  // namespace talvor
