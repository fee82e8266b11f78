// Reading the receiver's memories with its block read into a backup file.
#pragma once

#include <string>

#include "channels/channel_record.h"
#include "state/program.h"

namespace talvor {

inline constexpr std::size_t kMemoryRecordBytes = 14;  // seven setting bytes, seven name bytes

// The settings of one 14-byte memory record in the texts of the backup file, its frequency in
// MHz and its name; false for an empty channel. The channel number is not part of it.
bool decodeMemoryRecord(const std::string& bytes, ChannelRecord& channel, float& frequencyMhz);

// Asks "DO YOU REALLY WANT TO OVERWRITE FILE <name> (Y/N)?>" until the answer is Y or N;
// true for Y.
bool confirmOverwrite(Program& program, const std::string& name);

// What a read of more than one block wrote: the file and its channels (none when nothing was
// written, or for a single block).
struct MemoryRead {
  std::string file;
  int channels = 0;
};

// Reads the channels from `lowerText` to `upperText` in blocks of ten and writes them to
// `outputName`. Unless program.loop.backupFlag is "YES" the three are asked for first. While
// it reads, (22, 12) shows how far it has got.
MemoryRead readMemories(Program& program, std::string lowerText, std::string upperText,
                        std::string outputName);

// "<file> WRITTEN- 250 CHANNELS" at (22, 12), when a file was written.
void showWritten(Program& program, const MemoryRead& read);

}  // namespace talvor
