/*
 * Converts between day counts from 1970-01-01, seconds of the day and ISO date texts, with no use
 * of the system clock or time zone. Dates are written through calendarDate, which compactDate and
 * isoUtc reuse; parsing checks the layout, then the ranges, and leaves the day count to
 * daysFromCivil. Both directions share the offset 719468 and must change together.
 */
#include "text/utc_time.h"

#include <cmath>
#include <cstdio>

namespace talvor {

namespace {

constexpr long kDaySeconds = 86400;

long daysFromCivil(long y, long m, long d) {
  // Years are counted from March, so the leap day falls at the end of a year and needs no special
  // case.
  y -= m <= 2 ? 1 : 0;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Reads `count` digits without a bounds check: the caller must have made sure that the text is
// long enough.
bool digitsAt(std::string_view text, std::size_t at, std::size_t count, long& value) {
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

UtcDayTime utcDayTime(long day, double timeOfDay, double shiftSeconds) {
  // Floor, not truncation, carries a negative time into the day before: time 3600 with shift 7200
  // gives -3600, so one day back and 82800 seconds.
  const double t = std::floor(timeOfDay - shiftSeconds);
  const double days = std::floor(t / kDaySeconds);
  return {day + static_cast<long>(days), static_cast<int>(t - days * kDaySeconds)};
}

std::string calendarDate(long dayNumber) {
  const long z = dayNumber + 719468;
  // Division truncates toward zero, so a negative count is shifted first to round down to its era.
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const long d = doy - (153 * mp + 2) / 5 + 1;
  const long m = mp < 10 ? mp + 3 : mp - 9;
  const long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  char text[64];
  std::snprintf(text, sizeof text, "%04ld-%02ld-%02ld", y, m, d);
  return text;
}

std::string compactDate(long dayNumber) {
  std::string digits;
  for (char c : calendarDate(dayNumber))
    if (c != '-') digits += c;
  return digits;
}

std::string compactTime(int seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d%02d", seconds / 3600 % 100, seconds / 60 % 60,
                seconds % 60);
  return text;
}

std::string isoUtc(const UtcDayTime& moment) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", moment.seconds / 3600 % 100,
                moment.seconds / 60 % 60, moment.seconds % 60);
  return calendarDate(moment.day) + "T" + text + "Z";
}

bool parseIsoUtc(std::string_view text, long long& seconds) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || text[19] != 'Z')
    return false;
  long y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!digitsAt(text, 0, 4, y) || !digitsAt(text, 5, 2, mo) || !digitsAt(text, 8, 2, d) ||
      !digitsAt(text, 11, 2, h) || !digitsAt(text, 14, 2, mi) || !digitsAt(text, 17, 2, s))
    return false;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return false;
  // Widened before multiplying, since long may have only 32 bits.
  seconds = static_cast<long long>(daysFromCivil(y, mo, d)) * kDaySeconds + h * 3600 + mi * 60 + s;
  return true;
}

}  // namespace talvor
