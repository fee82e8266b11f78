#pragma once

#include "core/program.h"

namespace talvor {

// Powers the receiver on, identifies it, draws the first status screen and corrects the
// configured model to R8A when the receiver is one.
void wakeReceiver(Program& program);

// The COMMAND> loop; returns when the program is to end.
void commandLoop(Program& program);

}  // namespace talvor
