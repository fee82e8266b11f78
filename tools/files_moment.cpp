/*
 * Splits a clock reading into a UTC date and a minute of the day, and lets the text of two options
 * replace either half.
 */
#include "tools/files_moment.h"

namespace talvor::files {

UtcMoment utcMomentOf(std::chrono::system_clock::time_point now) {
  using namespace std::chrono;
  // Rounding down rather than toward zero keeps the minute within 0 to 1439 even before 1970;
  // 14:05:59 gives 845.
  const auto day = floor<days>(now);
  const year_month_day ymd{day};
  UtcMoment moment;
  moment.date = {static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                 static_cast<int>(unsigned(ymd.day()))};
  moment.minute = static_cast<int>(duration_cast<minutes>(now - day).count());
  return moment;
}

bool readMoment(const std::string& date, const std::string& at,
                std::chrono::system_clock::time_point now, UtcMoment& moment, std::string& error) {
  moment = utcMomentOf(now);
  if (!date.empty() && !parseIsoDate(date, moment.date)) {
    error = "--date takes a date as YYYY-MM-DD, not " + date;
    return false;
  }
  if (!at.empty() && !parseClockTime(at, moment.minute)) {
    error = "--at takes a UTC time as HHMM (0000 to 2359), not " + at;
    return false;
  }
  return true;
}

}  // namespace talvor::files
