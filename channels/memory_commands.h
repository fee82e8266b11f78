// The dispatcher's entries into the memory-channel commands; each does the whole action of
// its command, refresh included.
#pragma once

#include "state/program.h"

namespace talvor {

// STORE MEM / BS: loads a channel file into the receiver.
void storeMemoryCommand(Program& program);
// READ MEM / BR.
void readMemoryCommand(Program& program);
// BACKUP: every memory to R8BACKUP.SAV.
void backupCommand(Program& program);
// GO<name>: recalls the channel whose name contains the text.
void goCommand(Program& program);
// CHANNEL DATA / CHD: the entry form, repeated while the operator continues.
void channelDataCommand(Program& program);

}  // namespace talvor
