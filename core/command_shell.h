#pragma once

#include "state/program.h"

namespace talvor {

// SHELL: the command interpreter runs in the terminal that started the program while the
// window shows the text screen and keeps being drawn; then the status screen comes back.
void commandShell(Program& program);

}  // namespace talvor
