#include "channels/channel_sort.h"

#include <cstdint>

#include "channels/channel_file_parser.h"
#include "channels/channel_lines.h"
#include "channels/pass_sort.h"
#include "text/file_items.h"
#include "text/numbers.h"

namespace talvor {

namespace {

constexpr std::size_t kProgressEvery = 2048;

// Where a taken line lies in the file: it is parsed again when it is written, rather than
// held as thirteen texts for every line of a long file.
struct LineSpan {
  std::uint32_t offset;
  std::uint32_t length;
};

}  // namespace

// Every pass writes a line and the next one reads it back. The units field is written as it
// stands after a blank, so units other than "M" and "K" gain a blank a pass; every other field
// is stable after a few rounds.
ChannelRecord settledAfterPasses(ChannelRecord record, long passes, std::string* line) {
  std::string written;
  bool stable = false;
  for (long pass = 1; pass < passes; ++pass) {
    if (written.empty()) written = sortedLine(record);
    ChannelRecord again = record;
    PARSER2(written, again);
    again.units = record.units;
    if (again == record) {
      stable = true;
      break;
    }
    record = std::move(again);
    // A record that writes the line it was read from reads back as itself: no parse needed.
    std::string next = sortedLine(record);
    if (next == written) {
      stable = true;
      break;
    }
    written = std::move(next);
  }
  const bool unitsMove = record.units != "M" && record.units != "K";
  if (unitsMove) record.units.insert(0, static_cast<std::size_t>(passes - 1), ' ');
  if (line) *line = stable && !unitsMove ? std::move(written) : sortedLine(record);
  return record;
}

SortedChannelFile sortChannelFile(const std::string& contents,
                                  const std::function<void()>& progress) {
  std::size_t done = 0;
  auto tick = [&] {
    if (progress && ++done % kProgressEvery == 0) progress();
  };

  // The lines the first pass takes: the first channel line whatever it holds, then every
  // channel line with its units field filled in.
  std::vector<LineSpan> taken;
  std::vector<float> keys;
  ChannelRecord record;
  std::string line;
  const std::size_t lines = lineCount(contents);
  taken.reserve(lines);
  keys.reserve(lines);
  forEachLine(contents, [&](std::string_view view, std::size_t offset) {
    tick();
    line.assign(view);
    if (!isChannelLine(PARSER2(line, record), record)) return;
    if (!taken.empty() && record.units.empty()) return;
    taken.push_back({static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(view.size())});
    keys.push_back(textToNumber(record.channelText));
  });

  SortedChannelFile sorted;
  if (taken.empty()) return sorted;
  sorted.anyChannelLine = true;

  const PassSortOrder order = passSortOrder(keys);
  std::vector<float>().swap(keys);
  sorted.passes = order.passes;

  reserveSortedText(sorted.text, order.kept.size());
  int lineCount = 0;
  for (std::uint32_t k : order.kept) {
    tick();
    line.assign(contents, taken[k].offset, taken[k].length);
    PARSER2(line, record);
    std::string written;
    ChannelRecord settled = settledAfterPasses(record, sorted.passes, &written);
    appendChannelLine(sorted.text, lineCount, written);
    // What a reader of the sorted file finds; the same record unless it moved on the last pass.
    ChannelRecord reread = settled;
    PARSER2(written, reread);
    sorted.channels.push_back(std::move(reread));
  }
  return sorted;
}

}  // namespace talvor
