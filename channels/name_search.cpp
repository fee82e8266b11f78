/*
 * Searches the channel names of the backup file for a text and has the receiver recall the channel
 * that matches. The position in the file lasts from one prompt to the next within a command, so
 * "=" goes on behind the last hit, while the search text lives in the program's channel state and
 * outlasts the command. A search ends only on a missing backup file or an empty text at the
 * prompt.
 */
#include "channels/name_search.h"

#include "channels/backup.h"
#include "channels/channel_number.h"
#include "channels/memory_commands.h"
#include "radio/receiver_commands.h"
#include "screen/line_editor.h"
#include "screen/status_display.h"
#include "text/file_items.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

constexpr std::size_t kCommasBeforeName = 12;

// Blanks go before the quotes, so blanks inside quotes stay part of the item; a lone quote is kept
// as text.
std::string itemText(const std::string& field) {
  std::string item = trimBlanks(field);
  if (item.size() >= 2 && item.front() == '"' && item.back() == '"')
    item = item.substr(1, item.size() - 2);
  return item;
}

// Where the search stands in the file; the file is read again when the search wraps round.
struct SearchFile {
  std::vector<NamedChannel> channels;
  std::size_t next = 0;

  // A file that cannot be read gives an empty list, which the search then reports as not found.
  void open(FileStore& files) {
    std::string contents;
    channels =
        files.read(kBackupFile, contents) ? namedChannels(contents) : std::vector<NamedChannel>{};
    next = 0;
  }
};

void blankPromptRows(Console& console) {
  console.blankRow(20);
  console.blankRow(21);
}

}  // namespace

std::vector<NamedChannel> namedChannels(const std::string& contents) {
  std::vector<NamedChannel> found;
  for (const std::string& line : splitLines(std::string(withoutByteOrderMark(contents)))) {
    std::size_t comma = std::string::npos;
    std::size_t firstComma = std::string::npos;
    std::size_t commas = 0;
    for (std::size_t i = 0; i < line.size() && commas < kCommasBeforeName; ++i) {
      if (line[i] != ',') continue;
      if (commas == 0) firstComma = i;
      comma = i;
      ++commas;
    }
    // The header line has twelve commas too and gets past this test; its "CH" then fails as a
    // channel number.
    if (commas < kCommasBeforeName) continue;
    NamedChannel named{itemText(line.substr(0, firstComma)), itemText(line.substr(comma + 1))};
    // Only a channel number may follow the "C": anything else would go to the receiver with it.
    if (!isChannelNumber(named.channel)) continue;
    found.push_back(std::move(named));
  }
  return found;
}

void nameSearch(Program& program, const std::string& commandText) {
  Console& console = program.console;
  std::string& searchText = program.channels.lastSearchText;
  if (FILEXIST(program.machine.files, kBackupFile) == 0) {
    console.printAt(14, 15, "FILE R8BACKUP.SAV DOES NOT EXIST- USE THE BACKUP COMMAND");
    console.pauseOrKey(2);
    console.printAt(14, 1, std::string(80, ' '));
    return;
  }
  SearchFile file;
  file.open(program.machine.files);
  console.printAt(20, 12, std::string(44, ' '));
  int wraps = 0;
  bool ask = commandText.size() <= 3;
  if (!ask) searchText = commandText.substr(3);

  for (;;) {
    if (ask) {
      if (!searchText.empty())
        console.printAt(21, 13, "<=> CONTINUES SEARCH FOR \"" + searchText + "\"");
      const std::string answer = INNER(program, "STRING TO SEARCH FOR IN STORED NAME>", 20, 12);
      if (answer != "=") searchText = answer;
      blankPromptRows(console);
      // Each answer gets its own two ends of the list; a count left from the search before would
      // end this one early.
      wraps = 0;
      if (searchText.empty()) return;
    }
    ask = true;
    console.printAt(20, 12, " WORKING");

    for (;;) {
      if (file.next >= file.channels.size()) {
        // With five channels and the last hit at index 2, indexes 3 and 4 are tried, the file is
        // read again, then 0 to 4 are tried before giving up. A sole match is therefore found
        // again.
        if (++wraps == 2) {
          console.printAt(20, 12, " STRING NOT FOUND");
          console.pauseOrKey(2);
          break;
        }
        file.open(program.machine.files);
        continue;
      }
      const NamedChannel& named = file.channels[file.next++];
      // Only the name is put in upper case here, so the search text must already be.
      if (upperCased(named.name).find(searchText) == std::string::npos) continue;
      recallChannel(program.link, named.channel);
      console.blankRow(22);
      refreshDisplay(program);
      break;
    }
  }
}

void goCommand(Program& program) {
  nameSearch(program, program.loop.commandText);
  program.console.blankRow(22);
  refreshDisplay(program);
}

}  // namespace talvor
