#include "channels/store_memories.h"

#include <optional>

#include "channels/byte_form.h"
#include "channels/channel_sort.h"
#include "channels/memory_commands.h"
#include "display/standing_message.h"
#include "platform/files.h"
#include "radio/receiver_commands.h"
#include "screen/line_editor.h"
#include "screen/progress_line.h"
#include "screen/status_display.h"
#include "text/file_items.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

constexpr double kFileByteGap = kSettingSettle;
constexpr char kPassedOver = 127;
constexpr std::size_t kNameLength = 7;
constexpr int kFirstWorkingColumn = 12;
constexpr int kLastWorkingColumn = 17;

// The channel's setting bytes and name; "BS" and its first channel first when not yet sent.
// False when the block store broke on the way.
bool storeChannel(Program& program, const ChannelRecord& channel, bool& storeStarted, double gap) {
  SerialLink& link = program.link;
  if (!storeStarted) {
    storeStarted = true;
    if (!beginBlockStore(link, channel.channelText)) return false;
  }
  for (int byte : R8CNVERT(channel).bytes)
    if (!sendStoreByte(link, static_cast<char>(byte), gap)) return false;
  const std::string name = upperCased(withoutControlBytes(channel.nameText).substr(0, kNameLength));
  // Within a name the receiver takes byte 127 as its end; one typed or read from a file would
  // shift every later channel of the store.
  for (char c : name)
    if (!sendStoreByte(link, c == kPassedOver ? ' ' : c, gap)) return false;
  if (name.size() < kNameLength) return sendStoreByte(link, kPassedOver, gap);
  return true;
}

// A broken block store is ended by the link itself, as soon as the device is back.
void endStore(Program& program) {
  endBlockStore(program.link);
}

// The "WORKING" column `passes` passes after `column`: 12 to 17, then 12 again.
int columnAfter(int column, long passes) {
  const long span = kLastWorkingColumn - kFirstWorkingColumn + 1;
  return kFirstWorkingColumn + static_cast<int>((column - kFirstWorkingColumn + passes) % span);
}

void showWorking(Program& program, int column) {
  program.console.blankRow(21);
  program.console.printAt(21, column, "WORKING");
}

void pauseOnMessage(Program& program, const std::string& message) {
  program.console.printAt(22, 15, message);
  program.console.pauseOrKey(2);
  program.console.blankRow(22);
}

void storeSingleChannel(Program& program, bool& storeStarted) {
  const ChannelRecord channel = workingChannel(program);
  const bool stored = storeChannel(program, channel, storeStarted, 0);
  endStore(program);
  if (stored) return;
  // The form goes on to the next channel: this one never reached the receiver.
  Console& console = program.console;
  console.blankRow(25);
  console.printAt(25, 15, "RADIO LOST- CHANNEL " + channel.channelText + " NOT STORED");
  console.pauseOrKey(2);
}

// Where a broken block store stopped: the memory its bytes had reached, and the first channel
// of the file not stored whole.
struct StoreBreak {
  bool broken = false;
  int atChannel = 0;
  int fromChannel = 0;
};

StoreBreak loadChannels(Program& program, const std::vector<ChannelRecord>& channels,
                        bool& storeStarted) {
  storeStarted = false;
  StoreBreak result;
  int previous = 0;
  TimedProgress progress(program);
  std::size_t done = 0;
  for (const ChannelRecord& line : channels) {
    ++done;
    progress.update([&] {
      return "LOADING " + std::to_string(done) + " OF " + std::to_string(channels.size()) +
             " LINES";
    });
    if (line.units.empty()) continue;
    ChannelRecord channel = line;
    channel.nameText = upperCased(channel.nameText);
    setWorkingChannel(program, channel);
    const int number = roundToInt(textToNumber(channel.channelText));
    if (storeStarted) {
      for (int passed = previous + 1; passed < number; ++passed) {
        if (sendStoreByte(program.link, kPassedOver, kFileByteGap)) continue;
        result = {true, passed, number};
        break;
      }
    }
    if (!result.broken && !storeChannel(program, channel, storeStarted, kFileByteGap))
      result = {true, number, number};
    if (result.broken) break;
    previous = number;
  }
  endStore(program);
  return result;
}

// A StoreBreak that is not broken when nothing was stored or the store went whole.
StoreBreak loadChannelFile(Program& program, bool& storeStarted) {
  Console& console = program.console;
  const std::string name =
      matchFileName(program.machine.files, INNER(program, "FILE TO LOAD TO R8A>", 21, 12));
  console.blankRow(21);
  if (name.empty()) return {};
  std::string contents;
  if (FILEXIST(program.machine.files, name) == 0) {
    pauseOnMessage(program, "FILE DOES NOT EXIST");
    return {};
  }
  if (!program.machine.files.read(name, contents)) {
    pauseOnMessage(program, "FILE CANNOT BE READ");
    return {};
  }

  // Every sort starts its mark at the first column.
  const int start = kFirstWorkingColumn;
  showWorking(program, start);
  long moves = 0;
  std::optional<SortProgress> progress(std::in_place, program, contents);
  const SortedChannelFile sorted = sortChannelFile(withoutByteOrderMark(contents), [&] {
    // The mark walks on while a long file is sorted; the screen is presented meanwhile.
    showWorking(program, columnAfter(start, ++moves));
    progress->update();
    program.machine.clock.wait(0);
  });
  progress.reset();
  if (!sorted.anyChannelLine) {
    console.blankRow(21);
    pauseOnMessage(program, "NO CHANNEL LINES IN FILE");
    return {};
  }
  // Each pass leaves the mark one column further on; it stands where the last pass left it.
  showWorking(program, columnAfter(start, sorted.passes - 1));
  // The sort drops lines (duplicates, lines it passes over): the operator's file as it was
  // is kept beside it first, and without that copy the file is not rewritten.
  if (!program.machine.files.replaceCopy(name + ".BAK", contents, name) ||
      !program.machine.files.replace(name, sorted.text))
    pauseOnMessage(program, "SORTED FILE CANNOT BE WRITTEN");

  const StoreBreak result = loadChannels(program, sorted.channels, storeStarted);
  console.printAt(21, 12, std::string(14, ' '));
  return result;
}

}  // namespace

void BSMEM(Program& program, bool& storeStarted) {
  if (program.loop.channelFormFlag) {
    storeSingleChannel(program, storeStarted);
    return;
  }
  const StoreBreak result = loadChannelFile(program, storeStarted);
  program.console.blankRow(22);
  refreshDisplay(program);
  // The operator starts again from there.
  if (result.broken)
    showStandingMessage(program, 22, 12,
                        "RADIO LOST AT CHANNEL " + std::to_string(result.atChannel) +
                            "- CHANNELS FROM " + std::to_string(result.fromChannel) +
                            " NOT STORED");
}

void storeMemoryCommand(Program& program) {
  bool storeStarted = false;
  BSMEM(program, storeStarted);
}

}  // namespace talvor
