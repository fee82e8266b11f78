// The BACKUP command: every memory of the receiver into R8BACKUP.SAV.
#pragma once

#include "state/program.h"

namespace talvor {

inline constexpr const char* kBackupFile = "R8BACKUP.SAV";

void backupMemories(Program& program);

}  // namespace talvor
