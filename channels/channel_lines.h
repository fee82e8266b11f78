// The line format of the backup file and of channel files: a header line, then one line of 13
// comma-separated fields per channel, the columns lined up under the header.
#pragma once

#include <string>

#include "channels/channel_record.h"

namespace talvor {

inline constexpr const char* kChannelHeader =
    " CH,HZ,SYNC,MEMLOCK,NBLANK,AGC,GAIN,NOTCH,ANT,MODE, BW,  FREQMHZ,   NAME";
inline constexpr const char* kLineEnd = "\r\n";

// A channel line of the backup file; the record's fields are the decoded texts of a memory
// read, its frequency text is ignored for `frequencyMhz`.
std::string backupLine(double channel, const ChannelRecord& record, float frequencyMhz);

// A channel line as the channel-file sort writes it: every field left-aligned in its column.
std::string sortedLine(const ChannelRecord& record);
// The same line into `line`, in the room it already has.
void sortedLine(const ChannelRecord& record, std::string& line);

// Adds one channel line, with a header before lines 1, 11, 21, ... (`lineCount` counts them).
void appendChannelLine(std::string& file, int& lineCount, const std::string& line);

// Room for `lines` sorted-layout lines and their headers, so that the text is not grown (and
// held twice) while a sort writes it.
void reserveSortedText(std::string& file, std::size_t lines);

// PRTSCLST: one sorted-layout channel line added to `file`, headers included.
void PRTSCLST(std::string& file, int& lineCount, const ChannelRecord& record);

}  // namespace talvor
