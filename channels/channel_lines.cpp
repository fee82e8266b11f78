#include "channels/channel_lines.h"

#include <algorithm>
#include <cstring>

#include "text/numbers.h"

namespace talvor {

namespace {

constexpr std::size_t kNarrow = 3;
constexpr std::size_t kWide = 4;
constexpr std::size_t kSortedName = 10;
constexpr std::size_t kBackupName = 7;

// The text cut or filled with blanks to `width`, as a "\ \" print mask of that width does.
char* putFitted(char* at, const std::string& text, std::size_t width) {
  const std::size_t kept = std::min(text.size(), width);
  std::memcpy(at, text.data(), kept);
  std::memset(at + kept, ' ', width - kept);
  return at + width;
}

template <std::size_t N>
char* put(char* at, const char (&text)[N]) {
  std::memcpy(at, text, N - 1);
  return at + N - 1;
}

char* put(char* at, const std::string& text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// Fields 2 to 13 with the separators of the file, the frequency as it is given, the name
// fitted to `nameWidth`; written into the rest of `line` from `from` on, the line a sort
// writes line after line keeping its room.
void putRestOfLine(std::string& line, std::size_t from, const ChannelRecord& r,
                   const std::string& frequency, std::size_t nameWidth) {
  // ", " units ", " and the separators and widths of the fields after it.
  constexpr std::size_t kFixed = 2 + 2 + kNarrow + 5 + kNarrow + 4 + kNarrow + 1 + kNarrow + 1 +
                                 kWide + 3 + kNarrow + 1 + kNarrow + 1 + kWide + 1 + kNarrow + 1 +
                                 1;
  line.resize(from + kFixed + r.units.size() + frequency.size() + nameWidth);
  char* at = line.data() + from;
  at = put(at, ", ");
  at = put(at, r.units);
  at = put(at, ", ");
  at = putFitted(at, r.syncState, kNarrow);
  at = put(at, ",    ");
  at = putFitted(at, r.memoryLock, kNarrow);
  at = put(at, ",   ");
  at = putFitted(at, r.noiseBlanker, kNarrow);
  at = put(at, ",");
  at = putFitted(at, r.agc, kNarrow);
  at = put(at, ",");
  at = putFitted(at, r.gain, kWide);
  at = put(at, ",  ");
  at = putFitted(at, r.notchState, kNarrow);
  at = put(at, ",");
  at = putFitted(at, r.antenna, kNarrow);
  at = put(at, ",");
  at = putFitted(at, r.mode, kWide);
  at = put(at, ",");
  at = putFitted(at, r.bandwidth, kNarrow);
  at = put(at, ",");
  at = put(at, frequency);
  at = put(at, ",");
  putFitted(at, r.nameText, nameWidth);
}

}  // namespace

std::string backupLine(double channel, const ChannelRecord& record, float frequencyMhz) {
  std::string line = formatMask("###", channel);
  putRestOfLine(line, line.size(), record, formatMask("###.#####", frequencyMhz), kBackupName);
  return line;
}

std::string sortedLine(const ChannelRecord& record) {
  std::string line;
  sortedLine(record, line);
  return line;
}

void sortedLine(const ChannelRecord& record, std::string& line) {
  line.resize(kNarrow);
  putFitted(line.data(), record.channelText, kNarrow);
  if (record.frequencyText.size() >= 9) {
    putRestOfLine(line, kNarrow, record, record.frequencyText, kSortedName);
    return;
  }
  std::string frequency(9 - record.frequencyText.size(), ' ');
  frequency += record.frequencyText;
  putRestOfLine(line, kNarrow, record, frequency, kSortedName);
}

void appendChannelLine(std::string& file, int& lineCount, const std::string& line) {
  if (lineCount % 10 == 0) {
    file += kChannelHeader;
    file += kLineEnd;
  }
  ++lineCount;
  file += line;
  file += kLineEnd;
}

void reserveSortedText(std::string& file, std::size_t lines) {
  // Every field but the units has its width; odd units make a line longer and the text grow.
  const std::size_t line = sortedLine(ChannelRecord{}).size() + 2 + 1;
  const std::size_t header = std::char_traits<char>::length(kChannelHeader) + 2;
  file.reserve(file.size() + lines * line + (lines / 10 + 1) * header);
}

void PRTSCLST(std::string& file, int& lineCount, const ChannelRecord& record) {
  appendChannelLine(file, lineCount, sortedLine(record));
}

}  // namespace talvor
