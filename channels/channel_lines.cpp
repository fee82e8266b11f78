#include "channels/channel_lines.h"

#include "text/numbers.h"

namespace talvor {

namespace {

// Fields 2 to 13 with the separators of the file; every caller fits the texts to its columns.
std::string restOfLine(const ChannelRecord& r, const std::string& frequency,
                       const std::string& name, const char* narrow, const char* wide) {
  auto fit = [](const char* mask, const std::string& text) { return formatMask(mask, text); };
  return ", " + r.units + ", " + fit(narrow, r.syncState) + ",    " + fit(narrow, r.memoryLock) +
         ",   " + fit(narrow, r.noiseBlanker) + "," + fit(narrow, r.agc) + "," + fit(wide, r.gain) +
         ",  " + fit(narrow, r.notchState) + "," + fit(narrow, r.antenna) + "," +
         fit(wide, r.mode) + "," + fit(narrow, r.bandwidth) + "," + frequency + "," + name;
}

constexpr const char* kNarrow = "\\ \\";
constexpr const char* kWide = "\\  \\";

}  // namespace

std::string backupLine(double channel, const ChannelRecord& record, float frequencyMhz) {
  return formatMask("###", channel) + restOfLine(record, formatMask("###.#####", frequencyMhz),
                                                 formatMask("\\     \\", record.nameText), kNarrow,
                                                 kWide);
}

std::string sortedLine(const ChannelRecord& record) {
  std::string frequency = record.frequencyText;
  if (frequency.size() < 9) frequency.insert(0, 9 - frequency.size(), ' ');
  return formatMask(kNarrow, record.channelText) +
         restOfLine(record, frequency, formatMask("\\        \\", record.nameText), kNarrow, kWide);
}

void appendChannelLine(std::string& file, int& lineCount, const std::string& line) {
  if (lineCount % 10 == 0) file += std::string(kChannelHeader) + kLineEnd;
  ++lineCount;
  file += line + kLineEnd;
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
