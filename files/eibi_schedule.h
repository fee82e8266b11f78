// The EiBi shortwave broadcast schedule (a season file such as sked-B25.csv): one record a
// broadcast, and the rules that say whether a broadcast is on the air at a UTC date and time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace talvor {

struct UtcDate {
  int year = 2000;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31

  bool operator==(const UtcDate&) const = default;
};

// 1 = Monday ... 7 = Sunday.
int weekdayOf(const UtcDate& date);
UtcDate dayBefore(const UtcDate& date);
int daysInMonth(int year, int month);
// "2026-01-05"; false for anything else, or a date that does not exist.
bool parseIsoDate(std::string_view text, UtcDate& date);
// "1200" (HHMM, 0000 to 2359) as minutes since midnight; false otherwise.
bool parseClockTime(std::string_view text, int& minutes);

// "4212.5" kHz (up to two decimals) as tens of Hz; false for anything else.
bool parseKhz(std::string_view text, long& tensOfHz);

struct UtcMoment {
  UtcDate date;
  int minute = 0;  // since midnight, 0 to 1439
};

// The Days column read: which days a broadcast runs. Forms that are no day rule (`irr`,
// `alt`, `Test`, ...) are Unreadable: such a broadcast is kept wherever its time fits, and
// marked.
struct DayRule {
  enum class Kind : std::uint8_t { Daily, Weekdays, Date, NthWeekday, LastWeekday, Unreadable };
  Kind kind = Kind::Daily;
  std::uint8_t weekdays = 0;  // Weekdays: bit d - 1 for day d (1 = Monday)
  std::int8_t day = 0;        // Date: the day of the month
  std::int8_t month = 0;      // Date
  std::int8_t nth = 0;        // NthWeekday: 1 for the first of the month
  std::int8_t weekday = 0;    // NthWeekday, LastWeekday: 1 = Monday ... 7 = Sunday
};

DayRule parseDays(std::string_view days);
// Whether the rule lets the broadcast run on that date (true for an Unreadable rule).
bool dayRuleHolds(const DayRule& rule, const UtcDate& date);

// A day of the year without its year ("DDMM" in the file); day 0 = none given.
struct DayOfYear {
  std::int8_t day = 0;
  std::int8_t month = 0;
};

// One row of the file. Its texts are views into the schedule's own copy of the file's bytes
// (ISO-8859-1, as the file has them), which lives as long as any copy of the schedule.
struct Broadcast {
  long frequency10Hz = 0;          // 5955 kHz = 595500
  std::string_view frequencyText;  // as the file has it: "5955", "4212.5"
  std::int16_t startMinute = 0;    // since midnight
  std::int16_t endMinute = 0;      // 1440 for an end of 2400 (midnight)
  std::string_view days;           // the Days column as written
  DayRule dayRule;
  std::string_view country;   // ITU code of the station's country
  std::string_view station;   // up to 24 characters
  std::string_view language;  // "E", "Vn", "-TS"
  std::string_view target;    // "Eu", "NAm", or a country code
  std::string_view site;      // the transmitter site (Remarks)
  char persistence = '1';     // '8' = inactive
  DayOfYear firstDay;         // Start
  DayOfYear lastDay;          // Stop (a "[MMYY]" last-heard mark is no stop)
  int line = 0;               // in the file, from 1

  long frequencyKhz() const { return frequency10Hz / 100; }
  bool crossesMidnight() const { return startMinute > endMinute; }
};

struct EibiSchedule {
  std::shared_ptr<const std::string> text;  // the bytes the broadcasts' texts lie in
  std::vector<Broadcast> broadcasts;
  int rowsRead = 0;       // every line after the header that is not empty
  int malformedRows = 0;  // rows that are no broadcast (wrong field count, unreadable time)
  std::vector<int> malformedLines;  // the first few, for a message
};

// Reads the whole file's bytes. False with a one-line reason when the file is no EiBi
// schedule: a header separated otherwise than by ';', or no broadcast row at all.
bool readEibiSchedule(std::string bytes, EibiSchedule& schedule, std::string& error);

enum class OnAirAnswer { OnAir, NotAtThatTime, NotOnThatDay, OutsideItsDates, Inactive };

// The date the broadcast on the air at `moment` began: the day before for the part of a
// window across midnight after midnight.
UtcDate dayItBegan(const Broadcast& broadcast, const UtcMoment& moment);

// The time lies in the window (start inclusive, end exclusive; a window across midnight counts
// on the day it began), the days include that day, the broadcast is not inactive
// (persistence 8) and its Start and Stop do not exclude the day.
OnAirAnswer onAirAt(const Broadcast& broadcast, const UtcMoment& moment);

// Whether the broadcast's window holds the minute (on whichever day).
bool windowHolds(const Broadcast& broadcast, int minute);

// Whether the Start and Stop days let the broadcast run on that date. The file gives no year,
// so a season's dates are read around the year's end: a Start excludes the half year before
// it, a Stop the half year after it, and both together the days outside the span from one to
// the other.
bool withinDates(const Broadcast& broadcast, const UtcDate& date);

}  // namespace talvor
