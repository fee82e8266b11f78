// The dispatcher's entries into the memory-channel commands, each declared beside its
// routine; each does the whole action of its command, refresh included.
#pragma once

#include "channels/backup.h"
#include "channels/channel_data_command.h"
#include "channels/name_search.h"
#include "channels/store_memories.h"
