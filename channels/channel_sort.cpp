#include "channels/channel_sort.h"

#include "channels/channel_file_parser.h"
#include "channels/channel_line_sort.h"
#include "text/numbers.h"

namespace talvor {

SortedChannelFile sortChannelFile(std::string_view contents,
                                  const std::function<void()>& progress) {
  // The first channel line is taken whatever it holds, every later one with its units
  // field filled in.
  auto take = [](const ChannelRecord& record, bool first, float& key) {
    if (!first && record.units.empty()) return false;
    key = textToNumber(record.channelText);
    return true;
  };
  SortedChannelFile sorted;
  auto written = [&](const std::string& line, const ChannelRecord& settled) {
    // What a reader of the sorted file finds; the same record unless it moved on the last
    // pass.
    ChannelRecord reread = settled;
    PARSER2(line, reread);
    sorted.channels.push_back(std::move(reread));
  };
  SortedChannelLines lines = sortChannelLines(contents, take, written, progress);
  sorted.anyChannelLine = lines.passes > 0;
  sorted.passes = lines.passes;
  sorted.text = std::move(lines.text);
  return sorted;
}

}  // namespace talvor
