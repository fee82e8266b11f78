// Waking the receiver before the first command.
#pragma once

#include "state/program.h"

namespace talvor {

// Powers the receiver on, identifies it, draws the first status screen and corrects the
// configured model to R8A when the receiver is one.
void wakeReceiver(Program& program);

}  // namespace talvor
