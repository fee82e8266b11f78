#include "screen/history_file.h"

#include <algorithm>
#include <vector>

#include "screen/line_editor.h"
#include "text/file_items.h"

namespace talvor {

namespace {

// A history file is a few kilobytes; anything far larger is not ours to read.
constexpr long long kLargestFile = 4LL * 1024 * 1024;

bool usableCommand(const std::string& line) {
  if (line.empty() || line.size() > static_cast<std::size_t>(kLineCells)) return false;
  for (char c : line) {
    if (c < 32 || c > 126) return false;
  }
  return line.find_first_not_of(' ') != std::string::npos;
}

// False for a repeat of the newest command, which is kept once.
bool add(CommandHistory& history, const std::string& command) {
  if (!history.commands.empty() && history.commands.back() == command) return false;
  history.commands.push_back(command);
  if (history.commands.size() > kHistoryLength)
    history.commands.erase(history.commands.begin(),
                           history.commands.end() - static_cast<long>(kHistoryLength));
  return true;
}

}  // namespace

void readCommandHistory(CommandHistory& history, const std::string& contents) {
  for (const std::string& line : splitLines(contents)) {
    if (usableCommand(line)) add(history, line);
  }
}

void loadCommandHistory(FileStore& files, CommandHistory& history) {
  if (history.loaded) return;
  history.loaded = true;
  std::string contents;
  if (files.read(kHistoryFile, contents, kLargestFile)) readCommandHistory(history, contents);
}

void rememberCommand(FileStore& files, CommandHistory& history, const std::string& command) {
  if (!usableCommand(command) || !add(history, command)) return;
  if (++history.enteredSinceSave >= kHistorySaveEvery) saveCommandHistory(files, history);
}

void saveCommandHistory(FileStore& files, CommandHistory& history) {
  if (history.enteredSinceSave == 0) return;
  // Another TALVOR working in the folder may have written the file since: what it holds now
  // stays, and only the commands entered here since the last save follow it.
  CommandHistory merged;
  const std::vector<std::string>* kept = &history.commands;
  std::string contents;
  if (files.read(kHistoryFile, contents, kLargestFile)) {
    readCommandHistory(merged, contents);
    const std::size_t fresh =
        std::min(history.commands.size(), static_cast<std::size_t>(history.enteredSinceSave));
    for (auto command = history.commands.end() - static_cast<long>(fresh);
         command != history.commands.end(); ++command)
      add(merged, *command);
    kept = &merged.commands;
  }
  contents.clear();
  for (const std::string& command : *kept) contents += command + "\r\n";
  if (files.replace(kHistoryFile, contents)) history.enteredSinceSave = 0;
}

}  // namespace talvor
