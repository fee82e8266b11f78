#pragma once

#include <string>

namespace talvor {

// The operating system's command interpreter, run beside the program so that the window
// goes on being drawn while it runs.
class Shell {
 public:
  virtual ~Shell() = default;
  // Prints `banner` on the terminal the program was started from and starts the interpreter
  // there, interactively. False when there is no terminal for it or it cannot start.
  virtual bool startInteractive(const std::string& banner) = 0;
  // True once the interpreter started last has ended; also when none was started.
  virtual bool finished() = 0;
  // Waits for the interpreter to end, attending to nothing else meanwhile.
  virtual void waitUntilFinished() = 0;
  // Sends the interpreter SIGHUP, as a terminal that hangs up does, or SIGKILL with
  // `forcibly`; returns at once.
  virtual void hangUp(bool /*forcibly*/) {}
};

}  // namespace talvor
