// What the schedule shows below the status display: the key line and three entries.
#pragma once

#include <string>

#include "clock/schedule_record.h"
#include "state/program.h"

namespace talvor {

inline constexpr const char* kScheduleHeading =
    "HZ,SYNC,MEMLOCK,NBLANK,AGC,GAIN,NOTCH,ANT,MODE, BW,  FREQMHZ,NAME";
inline constexpr int kSpacebarHintColumn = 58;
inline constexpr int kSpacebarHintWidth = 17;

// The key line at row 20, column 10, the file name in a 12-character field.
void SCHDCMDS(Program& program, const std::string& fileName);

// Entries current - 1, current and current + 1 of `count` on rows 23 to 28 under the heading
// of row 22; the current one marked "   NEXT>".
void PRTSCHD(Program& program, const std::string& model, int current, int count);

// The setting row of an entry, from column 10.
std::string scheduleSettingText(const ScheduleRecord& record);
// The times row of an entry, from column 12; cut where it would pass column 80.
std::string scheduleTimesText(const ScheduleRecord& record);

}  // namespace talvor
