#include "scan/channel_list_lines.h"

#include <cstdint>
#include <vector>

#include "channels/channel_file_parser.h"
#include "channels/channel_lines.h"
#include "channels/channel_sort.h"
#include "channels/pass_sort.h"
#include "text/file_items.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

constexpr std::size_t kProgressEvery = 2048;

struct LineSpan {
  std::uint32_t offset;
  std::uint32_t length;
};

std::string fitted(const std::string& text, std::size_t width) {
  std::string field = text.substr(0, width);
  field.resize(width, ' ');
  return field;
}

std::string fieldBack(std::string_view record, std::size_t from, std::size_t width) {
  std::string field(record.substr(from, width));
  const std::size_t last = field.find_last_not_of(' ');
  field.erase(last == std::string::npos ? 0 : last + 1);
  return upperCased(field);
}

}  // namespace

bool readListEntry(const std::string& line, ChannelRecord& record) {
  return isChannelLine(PARSER2(line, record), record) && !record.units.empty();
}

void forEachListEntry(std::string_view contents,
                      const std::function<void(const ChannelRecord&)>& entry) {
  std::string line;
  ChannelRecord record;
  forEachLine(contents, [&](std::string_view view, std::size_t) {
    line.assign(view);
    if (readListEntry(line, record)) entry(record);
  });
}

std::string channelListRecord(const ChannelRecord& r) {
  return fitted(r.channelText, 3) + fitted(r.units, 1) + fitted(r.syncState, 3) +
         fitted(r.memoryLock, 3) + fitted(r.noiseBlanker, 3) + fitted(r.agc, 3) +
         fitted(r.gain, 4) + fitted(r.notchState, 3) + fitted(r.antenna, 3) + fitted(r.mode, 4) +
         fitted(r.bandwidth, 3) + fitted(r.frequencyText, 9) + fitted(r.nameText, 10);
}

ChannelRecord readChannelListRecord(std::string_view text) {
  std::string padded(text.substr(0, kChannelRecordBytes));
  padded.resize(kChannelRecordBytes, ' ');
  const std::string_view r = padded;
  ChannelRecord record;
  record.channelText = fieldBack(r, 0, 3);
  record.units = fieldBack(r, 3, 1);
  record.syncState = fieldBack(r, 4, 3);
  record.memoryLock = fieldBack(r, 7, 3);
  record.noiseBlanker = fieldBack(r, 10, 3);
  record.agc = fieldBack(r, 13, 3);
  record.gain = fieldBack(r, 16, 4);
  record.notchState = fieldBack(r, 20, 3);
  record.antenna = fieldBack(r, 23, 3);
  record.mode = fieldBack(r, 26, 4);
  record.bandwidth = fieldBack(r, 30, 3);
  record.frequencyText = std::string(r.substr(33, 9));
  record.nameText = upperCased(std::string(r.substr(42, 10)));
  return record;
}

SortedChannelList sortChannelList(std::string_view contents,
                                  const std::function<void()>& progress) {
  std::size_t done = 0;
  auto tick = [&] {
    if (progress && ++done % kProgressEvery == 0) progress();
  };
  std::vector<LineSpan> entries;
  std::vector<float> keys;
  ChannelRecord record;
  std::string line;
  const std::size_t lines = lineCount(contents);
  entries.reserve(lines);
  keys.reserve(lines);
  forEachLine(contents, [&](std::string_view view, std::size_t offset) {
    tick();
    line.assign(view);
    if (!readListEntry(line, record)) return;
    entries.push_back(
        {static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(view.size())});
    keys.push_back(textToNumber(record.frequencyText));
  });

  SortedChannelList sorted;
  if (entries.empty()) return sorted;
  sorted.anyEntry = true;
  const PassSortOrder order = passSortOrder(keys);
  std::vector<float>().swap(keys);
  sorted.passes = order.passes;

  reserveSortedText(sorted.text, order.kept.size());
  int lineCount = 0;
  for (std::uint32_t k : order.kept) {
    tick();
    line.assign(contents.substr(entries[k].offset, entries[k].length));
    PARSER2(line, record);
    std::string written;
    settledAfterPasses(record, sorted.passes, &written);
    appendChannelLine(sorted.text, lineCount, written);
  }
  return sorted;
}

}  // namespace talvor
