// The entries of a channel list file and the 52-byte records of the work file the list scan
// reads them from.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "channels/channel_record.h"

namespace talvor {

inline constexpr const char* kChannelListWorkFile = "SCNLIST.RND";
inline constexpr std::size_t kChannelRecordBytes = 52;

// A channel line (PARSER2 takes it, no header) with its units field filled in.
bool readListEntry(std::string_view line, ChannelRecord& record);

// Calls `entry` with every entry of the file, in file order.
void forEachListEntry(std::string_view contents,
                      const std::function<void(const ChannelRecord&)>& entry);

// An entry as a work-file record, every field cut or filled to its width, and back; the
// fields come back upper-cased, without the blanks that filled them.
std::string channelListRecord(const ChannelRecord& record);
ChannelRecord readChannelListRecord(std::string_view record);

struct SortedChannelList {
  bool anyEntry = false;  // false: nothing to sort, the file stays as it was
  long passes = 0;
  std::string text;
};

// The file that pass after pass of "carry the higher frequency forward, of two equal ones
// keep the later" reaches, with a header before entries 1, 11, 21, ...
SortedChannelList sortChannelList(std::string_view contents,
                                  const std::function<void()>& progress = {});

}  // namespace talvor
