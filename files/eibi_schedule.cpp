/*
 * Turns the bytes of a semicolon-separated schedule into broadcasts and answers whether one of
 * them runs at a UTC moment. Reading goes line by line: each row is split into fields, its
 * frequency and window must parse or the row is counted as malformed, and its days become a rule
 * that is worked out once and tested later. The answer takes the time window first, then finds the
 * date on which that window began, and tests the day rule and the season dates against that date.
 * The broadcasts' texts are views into bytes the schedule shares, so they need the schedule or a
 * copy of it alive.
 */
#include "files/eibi_schedule.h"

#include <algorithm>
#include <array>

namespace talvor {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!isDigit(c)) return false;
  return true;
}

// Needs digits only and few enough for an int: callers check both first, with six digits the
// longest they pass. Empty text would give 0.
int digitsValue(std::string_view text) {
  int value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days from 1970-01-01 (proleptic Gregorian), after Howard Hinnant's days_from_civil.
long daysFromCivil(int year, int month, int day) {
  // January and February count with the year before, so that a year starts in March and a leap day
  // falls at its very end. 1970-01-01 becomes year 1969, day 306 of that year, and the result is
  // 0.
  year -= month <= 2;
  const long era = (year >= 0 ? year : year - 399) / 400;
  const long yearOfEra = year - era * 400;
  const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// The order matters in both tables: the index plus one is the weekday (1 = Monday) or the month
// number.
constexpr std::array<std::string_view, 7> kDayNames = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
constexpr std::array<std::string_view, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The weekday (1 to 7) whose two letters begin `text`, else 0.
int dayNameAt(std::string_view text) {
  for (std::size_t i = 0; i < kDayNames.size(); ++i)
    if (text.starts_with(kDayNames[i])) return static_cast<int>(i) + 1;
  return 0;
}

// Takes 1 to 7 only; Monday is bit 0, Sunday bit 6, so Monday to Friday together make 31.
unsigned dayBit(int weekday) {
  return 1u << (weekday - 1);
}

// Days from `from` to `to` going forward (0 to 6).
unsigned dayRange(int from, int to) {
  unsigned bits = 0;
  // The step d % 7 + 1 leads from Sunday (7) back to Monday (1), so "We-Mo" gives 3, 4, 5, 6, 7,
  // 1. The end is tested after its bit is set, which makes a range from a day to itself that
  // single day.
  for (int d = from;; d = d % 7 + 1) {
    bits |= dayBit(d);
    if (d == to) break;
  }
  return bits;
}

// "Mo", "SaSu", "Mo-Fr", "We-Mo", "Mo-WeFr": day names and ranges run together.
bool readDayNames(std::string_view text, unsigned& bits) {
  if (text.empty()) return false;
  // Bits are added to those already there, so the comma-separated parts of a Days text build up
  // one set. "Mo-WeFr" takes the range first (bits 7), then Friday (16), giving 23.
  while (!text.empty()) {
    const int first = dayNameAt(text);
    if (first == 0) return false;
    text.remove_prefix(2);
    if (text.starts_with('-')) {
      text.remove_prefix(1);
      const int last = dayNameAt(text);
      if (last == 0) return false;
      text.remove_prefix(2);
      bits |= dayRange(first, last);
    } else {
      bits |= dayBit(first);
    }
  }
  return true;
}

// "1245": 1 = Monday ... 7 = Sunday.
bool readDayDigits(std::string_view text, unsigned& bits) {
  if (!allDigits(text)) return false;
  for (char c : text) {
    if (c < '1' || c > '7') return false;
    bits |= dayBit(c - '0');
  }
  return true;
}

// "24Dec", "9Mar".
bool readDate(std::string_view text, DayRule& rule) {
  std::size_t digits = 0;
  while (digits < text.size() && isDigit(text[digits])) ++digits;
  // One or two digits and exactly three letters: "24Dec" has 2 digits and 5 characters. The month
  // names must match in letter case too.
  if (digits == 0 || digits > 2 || text.size() != digits + 3) return false;
  for (std::size_t m = 0; m < kMonthNames.size(); ++m) {
    if (text.substr(digits) != kMonthNames[m]) continue;
    const int day = digitsValue(text.substr(0, digits));
    // Checked against the leap year 2000, so "29Feb" is accepted while "30Feb" is not. The rule is
    // written only after this test, so a refusal leaves it untouched for the next reader to try.
    if (day < 1 || day > daysInMonth(2000, static_cast<int>(m) + 1)) return false;
    rule.kind = DayRule::Kind::Date;
    rule.day = static_cast<std::int8_t>(day);
    rule.month = static_cast<std::int8_t>(m + 1);
    return true;
  }
  return false;
}

// "1.Sa" (the first Saturday of the month), "Last7" / "LastSu" (the last Sunday).
bool readNthWeekday(std::string_view text, DayRule& rule) {
  if (text.size() == 4 && text[0] >= '1' && text[0] <= '5' && text[1] == '.') {
    const int weekday = dayNameAt(text.substr(2));
    if (weekday == 0) return false;
    rule.kind = DayRule::Kind::NthWeekday;
    rule.nth = text[0] - '0';
    rule.weekday = static_cast<std::int8_t>(weekday);
    return true;
  }
  if (!text.starts_with("Last")) return false;
  text.remove_prefix(4);
  int weekday = 0;
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '7') weekday = text[0] - '0';
  if (text.size() == 2) weekday = dayNameAt(text);
  // Still 0 when what follows "Last" is neither one digit from 1 to 7 nor a day name, and so no
  // rule.
  if (weekday == 0) return false;
  rule.kind = DayRule::Kind::LastWeekday;
  rule.weekday = static_cast<std::int8_t>(weekday);
  return true;
}

// "DDMM" at the start of the text, with nothing after it but a "[MMYY]" mark.
DayOfYear readDayOfYear(std::string_view text) {
  // Without a bracket the whole text is the date. A mark standing alone leaves an empty date,
  // which gives day 0, meaning no limit; so does anything unreadable.
  const std::size_t mark = text.find('[');
  const std::string_view date = text.substr(0, mark);
  if (date.size() != 4 || !allDigits(date)) return {};
  const int day = digitsValue(date.substr(0, 2));
  const int month = digitsValue(date.substr(2, 2));
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(2000, month)) return {};
  return {static_cast<std::int8_t>(day), static_cast<std::int8_t>(month)};
}

// The place of a day in a leap year (0 to 365), so that 29 February has one.
int placeInYear(int day, int month) {
  return static_cast<int>(daysFromCivil(2000, month, day) - daysFromCivil(2000, 1, 1));
}

// Days from `from` forward to `to` around the year (0 to 365).
int daysForward(int from, int to) {
  // The remainder of a negative difference is negative in C++, hence the added 366. From 24
  // December (358) to 6 January (5): -353 becomes 13.
  return ((to - from) % 366 + 366) % 366;
}

// The fields of a line split at every separator, at most N of them: N tells that there may
// have been more.
template <std::size_t N>
std::size_t splitOn(std::string_view line, char separator,
                    std::array<std::string_view, N>& fields) {
  std::size_t count = 0;
  std::size_t start = 0;
  while (count < N) {
    const std::size_t at = line.find(separator, start);
    // The last field also ends at its separator, so text beyond N fields is dropped. A separator
    // at the end of the line gives one more, empty field.
    fields[count++] = line.substr(start, at == std::string_view::npos ? at : at - start);
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return count;
}

}  // namespace

bool parseKhz(std::string_view text, long& tensOfHz) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // Six digits at most keep the value times 100 below 100 million, which fits even a 32-bit long.
  if (!allDigits(whole) || whole.size() > 6) return false;
  if (point != std::string_view::npos &&
      (decimals.empty() || decimals.size() > 2 || !allDigits(decimals)))
    return false;
  long value = digitsValue(whole) * 100L;
  // A single decimal counts tenths of a kHz, so it weighs ten: "4212.5" is 421200 + 50 = 421250,
  // and "4212.55" is 421255.
  if (!decimals.empty()) value += digitsValue(decimals) * (decimals.size() == 1 ? 10 : 1);
  tensOfHz = value;
  return true;
}

namespace {

// "HHMM-HHMM"; 2400 only as the end.
bool readWindow(std::string_view text, int& start, int& end) {
  if (text.size() != 9 || text[4] != '-') return false;
  const std::string_view from = text.substr(0, 4);
  const std::string_view to = text.substr(5, 4);
  if (!parseClockTime(from, start)) return false;
  // Tested before parseClockTime, which refuses hours above 23. An end of 1440 lies above every
  // start, so "2200-2400" is a plain window within one day.
  if (to == "2400") {
    end = 24 * 60;
    return true;
  }
  return parseClockTime(to, end);
}

bool readRow(std::string_view line, Broadcast& b) {
  // Two places more than a row's 11 fields, so that a row with too many is seen as such and
  // refused rather than cut short.
  std::array<std::string_view, 13> f;
  const std::size_t count = splitOn(line, ';', f);
  // A row written with the header's trailing separator has one empty field more.
  if (count != 11 && !(count == 12 && f[11].empty())) return false;
  if (!parseKhz(f[0], b.frequency10Hz)) return false;
  int start = 0;
  int end = 0;
  if (!readWindow(f[1], start, end)) return false;
  b.startMinute = static_cast<std::int16_t>(start);
  b.endMinute = static_cast<std::int16_t>(end);
  if (f[8].size() > 1 || (f[8].size() == 1 && !isDigit(f[8][0]))) return false;
  b.frequencyText = f[0];
  b.days = f[2];
  // Neither the days nor the season dates can make a row malformed: unreadable days give an
  // Unreadable rule, unreadable dates no limit.
  b.dayRule = parseDays(f[2]);
  b.country = f[3];
  b.station = f[4];
  b.language = f[5];
  b.target = f[6];
  b.site = f[7];
  b.persistence = f[8].empty() ? '1' : f[8][0];
  b.firstDay = readDayOfYear(f[9]);
  b.lastDay = readDayOfYear(f[10]);
  return true;
}

}  // namespace

int daysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The 0 for a month out of range also keeps the index below within the table.
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

int weekdayOf(const UtcDate& date) {
  // 1970-01-01 was a Thursday.
  const long days = daysFromCivil(date.year, date.month, date.day);
  // Day 0 gives 3 + 1 = 4, Thursday. Adding 7 and taking the remainder again keeps dates before
  // 1970 within 1 to 7.
  return static_cast<int>(((days + 3) % 7 + 7) % 7) + 1;
}

UtcDate dayBefore(const UtcDate& date) {
  if (date.day > 1) return {date.year, date.month, date.day - 1};
  if (date.month > 1) return {date.year, date.month - 1, daysInMonth(date.year, date.month - 1)};
  return {date.year - 1, 12, 31};
}

bool parseIsoDate(std::string_view text, UtcDate& date) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  const std::string_view year = text.substr(0, 4);
  const std::string_view month = text.substr(5, 2);
  const std::string_view day = text.substr(8, 2);
  if (!allDigits(year) || !allDigits(month) || !allDigits(day)) return false;
  const UtcDate read{digitsValue(year), digitsValue(month), digitsValue(day)};
  if (read.month < 1 || read.month > 12 || read.day < 1 ||
      read.day > daysInMonth(read.year, read.month))
    return false;
  // The caller's date is set only once every check has passed.
  date = read;
  return true;
}

bool parseClockTime(std::string_view text, int& minutes) {
  if (text.size() != 4 || !allDigits(text)) return false;
  const int hours = digitsValue(text.substr(0, 2));
  const int mins = digitsValue(text.substr(2, 2));
  if (hours > 23 || mins > 59) return false;
  minutes = hours * 60 + mins;
  return true;
}

DayRule parseDays(std::string_view days) {
  DayRule rule;
  // An empty column means daily, the rule's default kind.
  if (days.empty()) return rule;
  unsigned bits = 0;
  bool read = true;
  // "Tu,Fr", "Mo-We,Fr": parts separated by commas, each of day names or digits.
  std::array<std::string_view, 8> parts;
  const std::size_t count = splitOn(days, ',', parts);
  // A full array may hide further parts, so seven is the most that are read as weekdays.
  if (count == parts.size()) read = false;
  // Names that fail halfway may leave bits set, but such a part begins with a letter, so the digit
  // reader refuses it as well and the bits go unused.
  for (std::size_t i = 0; read && i < count; ++i)
    read = readDayNames(parts[i], bits) || readDayDigits(parts[i], bits);
  if (read) {
    rule.kind = DayRule::Kind::Weekdays;
    rule.weekdays = static_cast<std::uint8_t>(bits);
    return rule;
  }
  if (readDate(days, rule) || readNthWeekday(days, rule)) return rule;
  rule.kind = DayRule::Kind::Unreadable;
  return rule;
}

bool dayRuleHolds(const DayRule& rule, const UtcDate& date) {
  switch (rule.kind) {
    case DayRule::Kind::Daily:
    case DayRule::Kind::Unreadable:
      return true;
    case DayRule::Kind::Weekdays:
      return (rule.weekdays & dayBit(weekdayOf(date))) != 0;
    case DayRule::Kind::Date:
      return date.day == rule.day && date.month == rule.month;
    case DayRule::Kind::NthWeekday:
      // Days 1 to 7 hold the first of each weekday, 8 to 14 the second: day 14 gives 13 / 7 + 1 =
      // 2.
      return weekdayOf(date) == rule.weekday && (date.day - 1) / 7 + 1 == rule.nth;
    case DayRule::Kind::LastWeekday:
      // The last of its weekday when a week later falls outside the month: days 25 to 31 of a
      // month with 31.
      return weekdayOf(date) == rule.weekday && date.day + 7 > daysInMonth(date.year, date.month);
  }
  return false;
}

bool readEibiSchedule(std::string file, EibiSchedule& schedule, std::string& error) {
  schedule = EibiSchedule{};
  // The bytes move to their lasting place before any view is taken. Copies of the schedule share
  // this string, so the views in their broadcasts stay valid.
  schedule.text = std::make_shared<const std::string>(std::move(file));
  std::string_view bytes = *schedule.text;
  // An editor's re-save may put a BOM before the header.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  // With CR LF both counts are equal, and the larger one serves files that use a single kind. It
  // only sizes the vector, which can still grow.
  const auto lineEnds = std::max(std::count(bytes.begin(), bytes.end(), '\n'),
                                 std::count(bytes.begin(), bytes.end(), '\r'));
  schedule.broadcasts.reserve(static_cast<std::size_t>(lineEnds) + 1);
  int lineNumber = 0;
  std::size_t start = 0;
  while (start < bytes.size()) {
    // Lines end at CR LF, LF or a CR alone.
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(start, end - start);
    // CR LF is stepped over as one end; otherwise each line would count twice and the reported
    // line numbers would be wrong. After a last line without an end, start passes the size and the
    // loop stops.
    start = end + (bytes.substr(end).starts_with("\r\n") ? 2 : 1);
    ++lineNumber;
    // Only the first line can be a header; a file without one has its first line read as a row.
    if (lineNumber == 1 && line.starts_with("kHz:")) {
      if (line.find(';') == std::string_view::npos) {
        error =
            "its header is not separated by ';' (a file re-saved with another separator "
            "cannot be split back)";
        return false;
      }
      continue;
    }
    // Empty lines keep their place in the line numbers but do not count as rows.
    if (line.empty()) continue;
    ++schedule.rowsRead;
    Broadcast broadcast;
    broadcast.line = lineNumber;
    if (readRow(line, broadcast)) {
      schedule.broadcasts.push_back(std::move(broadcast));
    } else {
      ++schedule.malformedRows;
      // All malformed rows are counted, but only the first five line numbers are kept.
      if (schedule.malformedLines.size() < 5) schedule.malformedLines.push_back(lineNumber);
    }
  }
  if (schedule.broadcasts.empty()) {
    error = "it holds no broadcast row (11 fields separated by ';')";
    return false;
  }
  return true;
}

bool windowHolds(const Broadcast& b, int minute) {
  if (b.startMinute < b.endMinute) return minute >= b.startMinute && minute < b.endMinute;
  // Across midnight either side will do: 2300-0100 (1380 to 60) holds minutes 1390 and 30, but not
  // 60.
  if (b.startMinute > b.endMinute) return minute >= b.startMinute || minute < b.endMinute;
  return false;  // start = end: no time at all
}

UtcDate dayItBegan(const Broadcast& b, const UtcMoment& moment) {
  // Relies on the moment lying in the window. For 2300-0100, 00:30 belongs to the day before and
  // 23:30 to the same day.
  if (b.crossesMidnight() && moment.minute < b.endMinute) return dayBefore(moment.date);
  return moment.date;
}

bool withinDates(const Broadcast& b, const UtcDate& date) {
  constexpr int kHalfYear = 183;
  const int today = placeInYear(date.day, date.month);
  const bool hasFirst = b.firstDay.day != 0;
  const bool hasLast = b.lastDay.day != 0;
  const int first = hasFirst ? placeInYear(b.firstDay.day, b.firstDay.month) : 0;
  const int last = hasLast ? placeInYear(b.lastDay.day, b.lastDay.month) : 0;
  // With both dates, today must come no later than the last day, counted forward from the first.
  // From 24 December to 6 January spans 13 days: 1 January is 8 days in and runs, 10 January is 17
  // and does not.
  if (hasFirst && hasLast) return daysForward(first, today) <= daysForward(first, last);
  // A first day more than half a year ahead is taken as already past. For 26 October, 1 March is
  // 239 days before it and runs; 1 October is 25 days before it and does not.
  if (hasFirst) return daysForward(today, first) == 0 || daysForward(today, first) > kHalfYear;
  // The mirror case: for a last day of 24 December, 1 January is 8 days after it and excluded,
  // while 1 December counts 343 days forward and runs.
  if (hasLast) return daysForward(last, today) == 0 || daysForward(last, today) > kHalfYear;
  return true;
}

OnAirAnswer onAirAt(const Broadcast& b, const UtcMoment& moment) {
  // The order decides which reason is given when several apply, and the window has to be tested
  // before dayItBegan, which depends on it.
  if (b.persistence == '8') return OnAirAnswer::Inactive;
  if (!windowHolds(b, moment.minute)) return OnAirAnswer::NotAtThatTime;
  const UtcDate began = dayItBegan(b, moment);
  if (!dayRuleHolds(b.dayRule, began)) return OnAirAnswer::NotOnThatDay;
  if (!withinDates(b, began)) return OnAirAnswer::OutsideItsDates;
  return OnAirAnswer::OnAir;
}

}  // namespace talvor
