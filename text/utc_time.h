// Calendar days and UTC times as the record files write them: "2000-01-01T12:00:07Z".
#pragma once

#include <string>
#include <string_view>

namespace talvor {

// A moment in whole seconds: the day counted from 1970-01-01 and the seconds since its midnight.
struct UtcDayTime {
  long day = 0;
  int seconds = 0;
};

// The moment of a PC time of day on `day`, less `shiftSeconds` (the UTC offset of a PC clock
// that keeps local time), carried over midnight either way.
UtcDayTime utcDayTime(long day, double timeOfDay, double shiftSeconds);

// "YYYY-MM-DD" of a day number counted from 1970-01-01 (proleptic Gregorian).
std::string calendarDate(long dayNumber);
// "YYYYMMDD", for file names.
std::string compactDate(long dayNumber);
// "HHMMSS" of seconds since midnight, for file names.
std::string compactTime(int seconds);
// "YYYY-MM-DDTHH:MM:SSZ".
std::string isoUtc(const UtcDayTime& moment);

// Seconds since 1970-01-01 of "YYYY-MM-DDTHH:MM:SSZ" (exactly that form, surrounding blanks
// allowed); false for anything else, a month 13 or a 25th hour included.
bool parseIsoUtc(std::string_view text, long long& seconds);

}  // namespace talvor
