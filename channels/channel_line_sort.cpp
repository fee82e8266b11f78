#include "channels/channel_line_sort.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <thread>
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
// From how many kept lines on the lines are written by several threads, how many at most,
// and the fewest lines a thread takes at a time.
constexpr std::size_t kThreadsFrom = 65536;
constexpr std::size_t kMostWorkers = 8;
constexpr std::size_t kFewestInABlock = 1024;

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

using FrequencyText = std::array<char, kFrequencyText>;

// What the lines to be written are read from.
struct TakenLines {
  std::string_view contents;
  std::vector<LineSpan> spans;
  // The frequency text of each taken line as its first read gave it: the conversion is the
  // dearest part of a read, and the lines are read again to be written.
  std::vector<FrequencyText> frequencies;
};

// Writes the kept lines from position `first` to `last` of `kept` into `text`, each as the
// last of `passes` writes it, with the headers their places in the whole file give them.
void writeKept(const TakenLines& lines, const std::vector<std::uint32_t>& kept, std::size_t first,
               std::size_t last, long passes, std::string& text, const WrittenChannelLine& written,
               const std::function<void()>& tick) {
  int lineCount = static_cast<int>(first);
  ChannelRecord record;
  LineSettler settler;
  std::string line;
  for (std::size_t i = first; i < last; ++i) {
    const std::uint32_t k = kept[i];
    if (tick) tick();
    readChannelLineAgain(lines.contents.substr(lines.spans[k].offset, lines.spans[k].length),
                         record, std::string_view(lines.frequencies[k].data(), kFrequencyText));
    const ChannelRecord& settled = settler.settle(record, passes, line);
    appendChannelLine(text, lineCount, line);
    if (written) written(line, settled);
  }
}

// A long list is written by several threads at once, a wave of blocks at a time: each writes
// its block into a text of its own, and the texts are added in order. A wave is a small part
// of the file, so the texts add little to the memory the sort takes.
void writeKeptInWaves(const TakenLines& lines, const std::vector<std::uint32_t>& kept,
                      std::size_t workers, long passes, std::string& text,
                      const std::function<void()>& progress) {
  const std::size_t block = std::max<std::size_t>(kFewestInABlock, kept.size() / (workers * 32));
  std::vector<std::string> parts(workers);
  for (std::size_t from = 0; from < kept.size(); from += workers * block) {
    std::vector<std::thread> threads;
    for (std::string& part : parts) part.clear();
    for (std::size_t w = 0; w < workers; ++w) {
      const std::size_t first = std::min(from + w * block, kept.size());
      const std::size_t last = std::min(first + block, kept.size());
      if (first == last) break;
      threads.emplace_back(
          [&, w, first, last] { writeKept(lines, kept, first, last, passes, parts[w], {}, {}); });
    }
    for (std::thread& thread : threads) thread.join();
    for (const std::string& part : parts) text += part;
    if (progress) progress();
  }
}

}  // namespace

SortedChannelLines sortChannelLines(std::string_view contents, const ChannelLineKey& take,
                                    const WrittenChannelLine& written,
                                    const std::function<void()>& progress) {
  std::size_t done = 0;
  auto tick = [&] {
    if (progress && ++done % kProgressEvery == 0) progress();
  };

  TakenLines taken{contents, {}, {}};
  std::vector<float> keys;
  ChannelRecord record;
  const std::size_t lines = lineCount(contents);
  taken.spans.reserve(lines);
  keys.reserve(lines);
  taken.frequencies.reserve(lines);
  forEachLine(contents, [&](std::string_view view, std::size_t offset) {
    tick();
    if (!isChannelLine(readChannelLineKeys(view, record), record)) return;
    float key = 0;
    if (!take(record, taken.spans.empty(), key)) return;
    taken.spans.push_back(
        {static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(view.size())});
    keys.push_back(key);
    record.frequencyText.copy(taken.frequencies.emplace_back().data(), kFrequencyText);
  });

  SortedChannelLines sorted;
  if (taken.spans.empty()) return sorted;
  const PassSortOrder order = passSortOrder(keys);
  std::vector<float>().swap(keys);
  sorted.passes = order.passes;

  reserveSortedText(sorted.text, order.kept.size());
  // Lines handed to the caller one by one go in order, from this thread.
  const std::size_t workers =
      std::min<std::size_t>(kMostWorkers, std::max(1u, std::thread::hardware_concurrency()));
  if (written || workers < 2 || order.kept.size() < kThreadsFrom)
    writeKept(taken, order.kept, 0, order.kept.size(), sorted.passes, sorted.text, written, tick);
  else
    writeKeptInWaves(taken, order.kept, workers, sorted.passes, sorted.text, progress);
  return sorted;
}

}  // namespace talvor
