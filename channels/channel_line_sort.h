// The sort both channel-file sorts share (the channel file of STORE MEM, by channel; the
// channel list of the list scan, by frequency): the file that pass after pass of "carry the
// higher key forward, of two equal ones keep the later" reaches, rewritten in the sorted
// layout with a header before lines 1, 11, 21, ..., computed without making the passes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "channels/channel_record.h"

namespace talvor {

// Whether the sort takes a channel line (`first`: no line is taken yet), and its key; of the
// record only the channel, units and frequency are read (readChannelLineKeys).
using ChannelLineKey = std::function<bool(const ChannelRecord& record, bool first, float& key)>;
// Each line as the last pass writes it, in order, with the record it settled to.
using WrittenChannelLine =
    std::function<void(const std::string& line, const ChannelRecord& settled)>;

struct SortedChannelLines {
  long passes = 0;  // 0: no line taken, nothing to write
  std::string text;
};

// Every line is read once for its key; only the lines kept are read again and written. The
// passes rewrite every line they keep, so each is written as it reads after that many
// rewrites. `progress` is called every few thousand lines.
SortedChannelLines sortChannelLines(std::string_view contents, const ChannelLineKey& take,
                                    const WrittenChannelLine& written = {},
                                    const std::function<void()>& progress = {});

}  // namespace talvor
