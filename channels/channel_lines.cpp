#include "channels/channel_lines.h"

#include <algorithm>

#include "text/numbers.h"

namespace talvor {

namespace {

// The text cut or filled with blanks to `width`, as a "\ \" print mask of that width does.
void appendFitted(std::string& out, const std::string& text, std::size_t width) {
  out.append(text, 0, std::min(text.size(), width));
  if (text.size() < width) out.append(width - text.size(), ' ');
}

constexpr std::size_t kNarrow = 3;
constexpr std::size_t kWide = 4;

// Fields 2 to 13 with the separators of the file; every caller fits the frequency and the
// name to their columns.
void appendRestOfLine(std::string& out, const ChannelRecord& r, const std::string& frequency,
                      const std::string& name, std::size_t nameWidth) {
  out += ", ";
  out += r.units;
  out += ", ";
  appendFitted(out, r.syncState, kNarrow);
  out += ",    ";
  appendFitted(out, r.memoryLock, kNarrow);
  out += ",   ";
  appendFitted(out, r.noiseBlanker, kNarrow);
  out += ',';
  appendFitted(out, r.agc, kNarrow);
  out += ',';
  appendFitted(out, r.gain, kWide);
  out += ",  ";
  appendFitted(out, r.notchState, kNarrow);
  out += ',';
  appendFitted(out, r.antenna, kNarrow);
  out += ',';
  appendFitted(out, r.mode, kWide);
  out += ',';
  appendFitted(out, r.bandwidth, kNarrow);
  out += ',';
  out += frequency;
  out += ',';
  appendFitted(out, name, nameWidth);
}

}  // namespace

std::string backupLine(double channel, const ChannelRecord& record, float frequencyMhz) {
  std::string line = formatMask("###", channel);
  appendRestOfLine(line, record, formatMask("###.#####", frequencyMhz), record.nameText, 7);
  return line;
}

std::string sortedLine(const ChannelRecord& record) {
  std::string line;
  sortedLine(record, line);
  return line;
}

void sortedLine(const ChannelRecord& record, std::string& line) {
  line.clear();
  appendFitted(line, record.channelText, kNarrow);
  if (record.frequencyText.size() >= 9) {
    appendRestOfLine(line, record, record.frequencyText, record.nameText, 10);
    return;
  }
  std::string frequency(9 - record.frequencyText.size(), ' ');
  frequency += record.frequencyText;
  appendRestOfLine(line, record, frequency, record.nameText, 10);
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
