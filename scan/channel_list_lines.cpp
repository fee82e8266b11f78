/*
 * Turns the lines of a channel list into entries, entries into fixed-width records and back, and
 * sorts a whole list by frequency. readListEntry decides which lines count as entries when a list
 * is walked. The record's writer and reader share one layout without separators, so a width
 * changed in one must be changed in the other and in kChannelRecordBytes.
 */
#include "scan/channel_list_lines.h"

#include "channels/channel_file_parser.h"
#include "channels/channel_line_sort.h"
#include "text/file_items.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

std::string fitted(const std::string& text, std::size_t width) {
  std::string field = text.substr(0, width);
  field.resize(width, ' ');
  return field;
}

// A field of blanks comes back empty.
std::string fieldBack(std::string_view record, std::size_t from, std::size_t width) {
  std::string field(record.substr(from, width));
  const std::size_t last = field.find_last_not_of(' ');
  field.erase(last == std::string::npos ? 0 : last + 1);
  return upperCased(field);
}

}  // namespace

bool readListEntry(std::string_view line, ChannelRecord& record) {
  // PARSER2 fills the record, so the units can be tested only after it has run.
  return isChannelLine(PARSER2(line, record), record) && !record.units.empty();
}

void forEachListEntry(std::string_view contents,
                      const std::function<void(const ChannelRecord&)>& entry) {
  // One record is reused for every line, so the callback must copy what it wants to keep.
  ChannelRecord record;
  forEachLine(contents, [&](std::string_view line, std::size_t) {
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
  // Filled to 52 bytes first, so that the fixed offsets below exist even for a short record.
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
  // Frequency and name keep their filling blanks: "7100" comes back nine characters long.
  record.frequencyText = std::string(r.substr(33, 9));
  record.nameText = upperCased(std::string(r.substr(42, 10)));
  return record;
}

SortedChannelList sortChannelList(std::string_view contents,
                                  const std::function<void()>& progress) {
  // Leaves out entries without units and sorts the others by the numeric value of their frequency
  // text.
  auto take = [](const ChannelRecord& record, bool, float& key) {
    if (record.units.empty()) return false;
    key = textToNumber(record.frequencyText);
    return true;
  };
  SortedChannelLines lines = sortChannelLines(contents, take, {}, progress);
  SortedChannelList sorted;
  sorted.anyEntry = lines.passes > 0;
  sorted.passes = lines.passes;
  sorted.text = std::move(lines.text);
  return sorted;
}

}  // namespace talvor
