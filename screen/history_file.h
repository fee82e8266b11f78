// The command history of COMMAND>: its file in the data folder, TALVOR.HIS, one command a line.
#pragma once

#include <string>

#include "platform/file_store.h"
#include "state/command_history.h"

namespace talvor {

inline constexpr const char* kHistoryFile = "TALVOR.HIS";
inline constexpr std::size_t kHistoryLength = 200;
// Written after this many commands, so that a run that never reaches END keeps most of them.
inline constexpr int kHistorySaveEvery = 20;

// Reads the file once; lines that are empty, too long for the prompt or hold other than
// printable characters are passed over, so a damaged or binary file costs only its bad lines.
void loadCommandHistory(FileStore& files, CommandHistory& history);
// The same for the file's contents, added to `history`.
void readCommandHistory(CommandHistory& history, const std::string& contents);

// Adds a command entered (not a blank one, nor one equal to the newest) and writes the file
// every kHistorySaveEvery commands.
void rememberCommand(FileStore& files, CommandHistory& history, const std::string& command);

// When something was added since the file was last written: replaces it with what it holds
// now (another run in the folder may have written it) followed by the commands added since.
void saveCommandHistory(FileStore& files, CommandHistory& history);

}  // namespace talvor
