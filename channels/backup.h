// The BACKUP command: every memory of the receiver into R8BACKUP.SAV.
#pragma once

#include "channels/read_memories.h"
#include "state/program.h"

namespace talvor {

inline constexpr const char* kBackupFile = "R8BACKUP.SAV";

MemoryRead backupMemories(Program& program);

// READ MEM / BR.
void readMemoryCommand(Program& program);

// BACKUP: every memory to R8BACKUP.SAV.
void backupCommand(Program& program);

}  // namespace talvor
