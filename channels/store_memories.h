// Storing channels into the receiver with its block store: a whole channel file, or the one
// channel of the channel data form.
#pragma once

#include "channels/channel_record.h"
#include "state/program.h"

namespace talvor {

// With program.loop.channelFormFlag set, stores the working channel alone; otherwise asks for a
// channel file, sorts it in place and stores its channels in ascending order, passing over
// the channels between them. `storeStarted` is set once "BS" has gone out.
void BSMEM(Program& program, bool& storeStarted);

// STORE MEM / BS: loads a channel file into the receiver.
void storeMemoryCommand(Program& program);

}  // namespace talvor
