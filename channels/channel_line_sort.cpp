#include "channels/channel_line_sort.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "channels/channel_file_parser.h"
#include "channels/channel_lines.h"
#include "channels/pass_sort.h"
#include "text/file_items.h"

namespace talvor {

namespace {

constexpr std::size_t kProgressEvery = 2048;
// The sorted layout's name column.
constexpr std::size_t kNameColumns = 10;
// A channel line's frequency text, as the parser lays it into "  0.00000".
constexpr std::size_t kFrequencyText = 9;

bool oneOf(const std::string& field, std::initializer_list<std::string_view> values) {
  for (std::string_view value : values)
    if (field == value) return true;
  return false;
}

// A record whose fields are all as the parser gives them read back as themselves, but for a
// name, which comes back laid into its columns: that record settles after one write. A name
// that the read back would change again (quotes at its ends, blanks and a quote before it)
// is left to the passes themselves.
bool settlesInOneWrite(const ChannelRecord& r) {
  if (!oneOf(r.units, {"M", "K"}) || r.frequencyText.size() != 9) return false;
  if (!oneOf(r.syncState, {"ON", "OFF"}) || !oneOf(r.memoryLock, {"ON", "OFF"}) ||
      !oneOf(r.notchState, {"ON", "OFF"}) || !oneOf(r.noiseBlanker, {"OFF", "N", "W"}) ||
      !oneOf(r.agc, {"OFF", "F", "S"}) || !oneOf(r.gain, {"OFF", "PRE", "ATTN"}) ||
      !oneOf(r.antenna, {"1", "VHF", "2"}) ||
      !oneOf(r.mode, {"LSB", "USB", "RTTY", "CW", "FM", "AM"}) ||
      !oneOf(r.bandwidth, {"0.5", "1.8", "2.3", "4.0", "6.0"}))
    return false;
  std::string name = r.nameText.substr(0, kNameColumns);
  name.resize(kNameColumns, ' ');
  const std::size_t first = name.find_first_not_of(' ');
  return name.front() != '"' && name.back() != '"' &&
         (first == std::string::npos || name[first] != '"');
}

// Where a taken line lies in the file: it is read again when it is written, rather than
// held as thirteen texts for every line of a long file.
struct LineSpan {
  std::uint32_t offset;
  std::uint32_t length;
};

// Brings a record to what it reads as after the passes. The records and texts it works in
// keep their room from line to line.
class LineSettler {
 public:
  // Every pass writes a line and the next one reads it back. The units field is written as
  // it stands after a blank, so units other than "M" and "K" gain a blank a pass; every
  // other field is stable after a few rounds. `line` becomes the line the last pass writes;
  // the record returned is `record` or one of the settler's own.
  const ChannelRecord& settle(ChannelRecord& record, long passes, std::string& line) {
    if (passes > 1 && settlesInOneWrite(record)) {
      record.nameText.resize(kNameColumns, ' ');
      sortedLine(record, line);
      return record;
    }
    ChannelRecord* current = &record;
    ChannelRecord* reread = &again_;
    line.clear();
    bool stable = false;
    for (long pass = 1; pass < passes; ++pass) {
      if (line.empty()) sortedLine(*current, line);
      if (PARSER2(line, *reread) == 0) {
        // A line that is not read back leaves the record as it was, without channel or name.
        *reread = *current;
        reread->channelText.clear();
        reread->nameText.clear();
      }
      reread->units = current->units;
      if (*reread == *current) {
        stable = true;
        break;
      }
      std::swap(current, reread);
      // A record that writes the line it was read from reads back as itself: no parse needed.
      sortedLine(*current, next_);
      if (next_ == line) {
        stable = true;
        break;
      }
      std::swap(line, next_);
    }
    const bool unitsMove = current->units != "M" && current->units != "K";
    if (unitsMove) current->units.insert(0, static_cast<std::size_t>(passes - 1), ' ');
    if (!stable || unitsMove) sortedLine(*current, line);
    return *current;
  }

 private:
  ChannelRecord again_;
  std::string next_;
};

}  // namespace

SortedChannelLines sortChannelLines(std::string_view contents, const ChannelLineKey& take,
                                    const WrittenChannelLine& written,
                                    const std::function<void()>& progress) {
  std::size_t done = 0;
  auto tick = [&] {
    if (progress && ++done % kProgressEvery == 0) progress();
  };

  std::vector<LineSpan> taken;
  std::vector<float> keys;
  // The frequency text of each taken line as its first read gave it: the conversion is the
  // dearest part of a read, and the lines are read again to be written.
  std::vector<std::array<char, kFrequencyText>> frequencies;
  ChannelRecord record;
  const std::size_t lines = lineCount(contents);
  taken.reserve(lines);
  keys.reserve(lines);
  frequencies.reserve(lines);
  forEachLine(contents, [&](std::string_view view, std::size_t offset) {
    tick();
    if (!isChannelLine(readChannelLineKeys(view, record), record)) return;
    float key = 0;
    if (!take(record, taken.empty(), key)) return;
    taken.push_back({static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(view.size())});
    keys.push_back(key);
    std::array<char, kFrequencyText>& frequency = frequencies.emplace_back();
    record.frequencyText.copy(frequency.data(), kFrequencyText);
  });

  SortedChannelLines sorted;
  if (taken.empty()) return sorted;
  const PassSortOrder order = passSortOrder(keys);
  std::vector<float>().swap(keys);
  sorted.passes = order.passes;

  reserveSortedText(sorted.text, order.kept.size());
  int lineCount = 0;
  LineSettler settler;
  std::string line;
  for (std::uint32_t k : order.kept) {
    tick();
    readChannelLineAgain(contents.substr(taken[k].offset, taken[k].length), record,
                         std::string_view(frequencies[k].data(), kFrequencyText));
    const ChannelRecord& settled = settler.settle(record, sorted.passes, line);
    appendChannelLine(sorted.text, lineCount, line);
    if (written) written(line, settled);
  }
  return sorted;
}

}  // namespace talvor
