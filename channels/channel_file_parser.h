// Reading one line of a channel file (the backup file's format) into a channel record.
#pragma once

#include <string>
#include <string_view>

#include "channels/channel_record.h"

namespace talvor {

inline constexpr int kChannelLineFields = 12;  // the count PARSER2 gives a channel line

// Splits the line into the record's 13 fields and gives 12 for a line of that shape, else 0
// (the channel and the name are then ""). Lines with 13 commas, an empty field from the third
// on, a channel that is not a whole number from 0 to 999, or a frequency that cannot stand in
// the 9-character MHz field (100 MHz or more) give 0.
int PARSER2(std::string_view line, ChannelRecord& record);

// PARSER2's count for the line, setting of the record only what sorts order lines by: the
// channel, the units and the frequency (the name is cleared, the rest left as it was).
int readChannelLineKeys(std::string_view line, ChannelRecord& record);

// PARSER2 for a line readChannelLineKeys has taken, given the frequency text it read: the
// same count and record, without reading the frequency a second time.
int readChannelLineAgain(std::string_view line, ChannelRecord& record,
                         std::string_view frequencyText);

// True when the line is a channel line: PARSER2 takes it and it is no header.
bool isChannelLine(int count, const ChannelRecord& record);

}  // namespace talvor
