// The sort of a channel file by channel number before it is loaded: the file is rewritten in
// ascending channel order, one line per channel (the later of two lines for one channel
// stays), in the layout of the sorted file.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "channels/channel_record.h"

namespace talvor {

struct SortedChannelFile {
  bool anyChannelLine = false;
  // The passes over the file the sort takes, the last one finding the order complete; each
  // pass rewrites every line it keeps.
  long passes = 0;
  std::string text;                     // the rewritten file
  std::vector<ChannelRecord> channels;  // its channel lines, as a reader of it finds them
};

// Sorts the contents of a channel file. The result is the file that pass after pass of
// "carry the higher channel forward, drop the earlier of two equal ones" reaches, computed
// without making the passes. `progress` is called every few thousand lines.
SortedChannelFile sortChannelFile(std::string_view contents,
                                  const std::function<void()>& progress = {});

}  // namespace talvor
