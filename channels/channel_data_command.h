// The CHANNEL DATA command.
#pragma once

#include "state/program.h"

namespace talvor {

// CHANNEL DATA / CHD: the entry form, repeated while the operator continues.
void channelDataCommand(Program& program);

}  // namespace talvor
