#pragma once

namespace talvor {

class Shell {
 public:
  virtual ~Shell() = default;
  // Runs the command interpreter interactively on the terminal the program was started from
  // and waits for it to end. False when there is no terminal for it.
  virtual bool runInteractive() = 0;
};

}  // namespace talvor
