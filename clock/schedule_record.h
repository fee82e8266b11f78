// One entry of a schedule: a complete receiver setting with a start and an end, as a line of
// the operator's schedule file and as a fixed-length record of the work file.
#pragma once

#include <string>
#include <string_view>

#include "channels/channel_record.h"

namespace talvor {

inline constexpr const char* kScheduleWorkFile = "SCHEDULE.RND";
inline constexpr std::size_t kScheduleRecordSize = 68;
inline constexpr int kScheduleLineCommas = 14;  // the count PARSER3 gives an accepted line

struct ScheduleRecord {
  ChannelRecord setting;   // the first 13 fields, in the order of a channel line
  std::string startField;  // start time and start actions, e.g. "0930LTO"
  std::string endField;    // end time and end actions, e.g. "1030LTFRF"

  bool operator==(const ScheduleRecord&) const = default;
};

// Splits one line of a schedule file at its commas and normalises the fields; 14 for an
// accepted line, 0 (and the record untouched) for one that is to be skipped.
int PARSER3(std::string_view line, ScheduleRecord& record);

// The record as the 68 bytes of the work file: each field left-aligned, blank-padded and cut
// to its width.
std::string workRecordBytes(const ScheduleRecord& record);
// The fields of a work-file record as they lie there, blank-padded; a short record reads as
// if padded with blanks.
ScheduleRecord fromWorkRecordBytes(std::string_view bytes);

// As the schedule reads a record back: every field but the frequency and the name
// upper-cased, and the synchronous detector "OFF" where the model cannot use it with the
// entry's mode (an R8A outside AM; an R8B outside AM, USB and LSB).
void readBackForModel(const std::string& model, ScheduleRecord& record);

// The time of a start or end field: its first four decimal digits, in order ("11:30 L" gives
// "1130"); fewer when the field has fewer.
std::string timeDigits(std::string_view field);

}  // namespace talvor
