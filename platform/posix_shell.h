#pragma once

#include <sys/types.h>

#include "platform/shell.h"

namespace talvor {

// Runs $SHELL (else /bin/sh) on the terminal the program was started from, as a child
// process the program does not block on.
class PosixShell : public Shell {
 public:
  ~PosixShell() override;
  bool startInteractive(const std::string& banner) override;
  bool finished() override;
  void waitUntilFinished() override;
  void hangUp(bool forcibly) override;

 private:
  pid_t pid_ = -1;
};

}  // namespace talvor
