#pragma once

#include "platform/shell.h"

namespace talvor {

// Runs $SHELL (else /bin/sh) on the terminal the program was started from.
class PosixShell : public Shell {
 public:
  bool runInteractive() override;
};

}  // namespace talvor
