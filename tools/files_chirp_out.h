// talvor-files chirp-out: R8BACKUP.SAV or any channel file as the generic CSV of memory
// channels.
#pragma once

#include <string>

#include "tools/files_command.h"

namespace talvor::files {

int chirpOutCommand(const Call& call);
std::string chirpOutHelp();

}  // namespace talvor::files
