// The EiBi schedule reader and its on-air rules, on small rows that show each rule.
#include <gtest/gtest.h>

#include "files/eibi_schedule.h"

namespace talvor {
namespace {

// Checks how schedule rows separated by semicolons are read and when a broadcast counts as on the
// air. row sends one line through readEibiSchedule, so the rules are tried on a Broadcast just as
// the reader fills it, and at builds the UTC moment to ask about. parseDays and dayRuleHolds judge
// the weekday text, withinDates the season, and onAirAt answers for the whole broadcast. The later
// tests give the reader whole texts and check its counts, line numbers and refusals.
Broadcast row(const std::string& line) {
  EibiSchedule schedule;
  std::string error;
  EXPECT_TRUE(readEibiSchedule(line + "\r\n", schedule, error)) << error;
  EXPECT_EQ(schedule.broadcasts.size(), 1u) << line;
  return schedule.broadcasts.empty() ? Broadcast{} : schedule.broadcasts[0];
}

// Turns a clock reading into minutes of the day: 2330 gives 23 * 60 + 30 = 1410. Write half past
// midnight as 30, since a literal such as 0030 is octal in C++ and would mean 24.
UtcMoment at(int year, int month, int day, int hhmm) {
  return {{year, month, day}, hhmm / 100 * 60 + hhmm % 100};
}

// Covers the forms a day field takes: empty for daily, ranges, lists with or without a comma,
// digits from 1 for Monday to 7 for Sunday, a calendar date, and the first or last such weekday of
// a month. "Last7" is the last Sunday, 25 January 2026, and not the 18th.
TEST(EibiDays, EachFormHoldsOnItsDays) {
  // 2026-01-05 is a Monday; 2025-12-24 a Wednesday.
  struct Case {
    const char* days;
    UtcDate date;
    bool holds;
  };
  const Case cases[] = {
      {"", {2026, 1, 7}, true},
      {"Mo-Fr", {2026, 1, 9}, true},
      {"Mo-Fr", {2026, 1, 10}, false},
      {"We-Mo", {2026, 1, 6}, false},  // wraps past Sunday, leaving out Tuesday
      {"We-Mo", {2026, 1, 11}, true},
      {"We-Mo", {2026, 1, 5}, true},
      {"Tu,Fr", {2026, 1, 9}, true},
      {"Tu,Fr", {2026, 1, 8}, false},
      {"SaSu", {2026, 1, 11}, true},
      {"SaSu", {2026, 1, 9}, false},
      {"1245", {2026, 1, 8}, true},  // 4 = Thursday
      {"1245", {2026, 1, 7}, false},
      {"24Dec", {2025, 12, 24}, true},
      {"24Dec", {2025, 12, 25}, false},
      {"1.Sa", {2026, 1, 3}, true},
      {"1.Sa", {2026, 1, 10}, false},
      {"Last7", {2026, 1, 25}, true},
      {"Last7", {2026, 1, 18}, false},
  };
  for (const Case& c : cases) {
    const DayRule rule = parseDays(c.days);
    // Checked on its own because an unreadable rule holds on every date tried here. Without this
    // line a form that parseDays failed to read would still pass the cases that expect true.
    EXPECT_NE(rule.kind, DayRule::Kind::Unreadable) << c.days;
    EXPECT_EQ(dayRuleHolds(rule, c.date), c.holds)
        << c.days << " on " << c.date.year << "-" << c.date.month << "-" << c.date.day;
  }
}

// Text that is no day rule must not hide a broadcast, so it holds on the day asked. Some entries
// come close to a rule: "irrSa" contains a day name, "Mo-" is a range without an end, and "8" is
// past the last weekday digit. They are refused whole and not read in part.
TEST(EibiDays, WordsAreNoDayRuleAndKeepTheBroadcast) {
  for (const char* days : {"irr", "alt", "Test", "spur", "USB", "Sa2", "irrSa", "Mo-", "8"}) {
    const DayRule rule = parseDays(days);
    EXPECT_EQ(rule.kind, DayRule::Kind::Unreadable) << days;
    EXPECT_TRUE(dayRuleHolds(rule, {2026, 1, 5})) << days;
  }
}

TEST(EibiOnAir, WindowAcrossMidnightCountsOnTheDayItBegan) {
  // The window runs from minute 1080 to minute 60 of the next day. At 0030 the broadcast began the
  // day before, so the Saturday rule is put to that day: Sunday 0030 passes, and Saturday 0030
  // fails because it began on Friday.
  const Broadcast b = row("4247;1800-0100;Sa;USA;MRHS KPH;-CW;WNA;pr;4;;");
  EXPECT_EQ(onAirAt(b, at(2026, 1, 10, 2330)), OnAirAnswer::OnAir);       // Saturday evening
  EXPECT_EQ(onAirAt(b, at(2026, 1, 11, 30)), OnAirAnswer::OnAir);         // Sunday, begun Saturday
  EXPECT_EQ(onAirAt(b, at(2026, 1, 10, 30)), OnAirAnswer::NotOnThatDay);  // begun Friday
  // The end minute is already outside the window: at 0100 sharp the broadcast is over.
  EXPECT_EQ(onAirAt(b, at(2026, 1, 11, 100)), OnAirAnswer::NotAtThatTime);
}

TEST(EibiOnAir, EndOf2400IsMidnightAndStartEqualEndNeverRuns) {
  // An end of 2400 is minute 1440, so 2359, minute 1439, is still inside. The next day's minute 0
  // is not, as this window does not run on past midnight.
  const Broadcast late = row("11690;2300-2400;;FIN;SW R.;FI;Eu;v;1;;");
  EXPECT_EQ(onAirAt(late, at(2026, 1, 5, 2359)), OnAirAnswer::OnAir);
  EXPECT_EQ(onAirAt(late, at(2026, 1, 6, 0)), OnAirAnswer::NotAtThatTime);
  const Broadcast allDay = row("16.3;0000-2400;;IND;VTX1;;SAs;v;1;;");
  EXPECT_EQ(onAirAt(allDay, at(2026, 1, 5, 0)), OnAirAnswer::OnAir);
  EXPECT_EQ(onAirAt(allDay, at(2026, 1, 5, 2359)), OnAirAnswer::OnAir);
  // Equal start and end could be taken for a full day. They are read as an empty window, so even
  // the start minute itself is off the air.
  const Broadcast none = row("6200;1241-1241;;CHN;V.of Jinling;C;TWN;nj;1;;[1125]");
  EXPECT_EQ(onAirAt(none, at(2026, 1, 5, 1241)), OnAirAnswer::NotAtThatTime);
}

// The time 1900 lies inside 1800-2030 and the day field is empty, so the 8 in the ninth field
// alone decides. The answer is Inactive and not one of the two about day or time.
TEST(EibiOnAir, PersistenceEightIsInactive) {
  const Broadcast b = row("1350;1800-2030;;USA;Trans World Radio;A;ME;/ARM;8;;");
  EXPECT_EQ(onAirAt(b, at(2026, 1, 5, 1900)), OnAirAnswer::Inactive);
}

// The last two fields are day and month without a year: 2610 is 26 October. When the start falls
// later in the year than the stop, the season runs over the new year, so 5 January lies within
// 2610 to 2702. A missing or unreadable stop sets no limit.
TEST(EibiOnAir, StartAndStopAreReadAroundTheYearsEnd) {
  struct Case {
    const char* startStop;
    UtcDate date;
    bool within;
  };
  const Case cases[] = {
      {"0103;3004", {2026, 1, 5}, false},  // March to April
      {"0103;3004", {2026, 4, 30}, true},  // the stop day itself
      {"2610;2702", {2026, 1, 5}, true},   // October to February, over the new year
      {"2610;2702", {2026, 3, 1}, false},
      {"1811;", {2026, 1, 5}, true},  // from 18 November on
      {"1811;", {2025, 11, 1}, false},
      {";2802", {2026, 3, 2}, false},  // until 28 February
      {";2802", {2025, 12, 1}, true},
      {";[0925]", {2026, 1, 5}, true},  // last heard: no stop
      {"0109;3110[0924]", {2026, 1, 5}, false},
      {"0102;28021", {2026, 3, 1}, true},  // a malformed stop excludes nothing
      {";3107f", {2026, 1, 5}, true},
  };
  for (const Case& c : cases) {
    // The case text holds both last fields and the semicolon between them, so that one string can
    // give a start alone, a stop alone, or both.
    const Broadcast b = row(std::string("6000;0000-2400;;X;Y;E;Eu;s;1;") + c.startStop);
    EXPECT_EQ(withinDates(b, c.date), c.within) << c.startStop;
  }
}

// Two rows are good and four malformed, each broken in a different field or way. One bad row does
// not end the reading; it is counted and its line number is kept.
TEST(EibiReader, ReadsRowsAndCountsTheMalformedOnes) {
  const std::string text =
      "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;"
      "Start:60;Stop:60;\r\n"
      "4212.5;0000-2400;;ROU;R.Romania Int.;E;Eu;s;1;;\r\n"
      "5955;1500-1530;;ROU;R.Romania Int.;I;SEu;s;0;;;\r\n"  // the header's trailing ';'
      "5955;15:00-1530;;ROU;R.Romania Int.;I;SEu;s;0;;\r\n"  // unreadable time
      "5955;1500-1530;;ROU;R.Romania Int.;I;SEu;s;0\r\n"     // too few fields
      "59x5;1500-1530;;ROU;R.Romania Int.;I;SEu;s;0;;\r\n"   // unreadable frequency
      "\r\n"
      "6000;2400-0100;;X;Y;E;Eu;s;1;;\r\n";  // 2400 only as an end
  EibiSchedule schedule;
  std::string error;
  ASSERT_TRUE(readEibiSchedule(text, schedule, error)) << error;
  ASSERT_EQ(schedule.broadcasts.size(), 2u);
  // Frequencies are held as whole steps of 10 Hz: 4212.5 kHz times 100 is 421250. The text as
  // written is kept beside it.
  EXPECT_EQ(schedule.broadcasts[0].frequency10Hz, 421250);
  EXPECT_EQ(schedule.broadcasts[0].frequencyText, "4212.5");
  EXPECT_EQ(schedule.broadcasts[0].endMinute, 1440);
  EXPECT_EQ(schedule.broadcasts[1].line, 3);
  // The header and the blank line are not rows, which leaves 2 good and 4 malformed.
  EXPECT_EQ(schedule.rowsRead, 6);
  EXPECT_EQ(schedule.malformedRows, 4);
  EXPECT_EQ(schedule.malformedLines, (std::vector<int>{4, 5, 6, 8}));
}

TEST(EibiReader, RefusesAFileResavedWithCommasOrWithoutRows) {
  EibiSchedule schedule;
  std::string error;
  EXPECT_FALSE(readEibiSchedule(
      "kHz:75,Time(UTC):93,Days:59\r\n4212.5,0000-2400,,ROU,R.Romania Int.,E,Eu,s,1,,\r\n",
      schedule, error));
  // The message has to name the missing ';', so that a user whose spreadsheet program changed the
  // separators can tell what happened.
  EXPECT_NE(error.find("';'"), std::string::npos) << error;
  EXPECT_FALSE(readEibiSchedule("Location,Name,Frequency\n1,A,7.1\n", schedule, error));
  EXPECT_FALSE(readEibiSchedule("", schedule, error));
}

// An editor's re-save: a BOM before the header, and CR LF, LF or a CR alone as line ends.
TEST(EibiReader, TakesABomAndEveryLineEnd) {
  // The same text is read with and without a mark and with three kinds of line end, six runs in
  // all. Splitting at LF alone would turn the CR-only file into a single line.
  const std::string header =
      "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;"
      "Start:60;Stop:60;";
  const std::string rows[] = {"5955;1500-1530;;ROU;R.Romania Int.;I;SEu;s;0;;",
                              "6000;0000-2400;;ROU;R.Romania Int.;E;Eu;s;1;;"};
  for (const char* bom : {"", "\xEF\xBB\xBF"}) {
    for (const char* end : {"\r\n", "\n", "\r"}) {
      EibiSchedule schedule;
      std::string error;
      ASSERT_TRUE(readEibiSchedule(bom + header + end + rows[0] + end + end + rows[1] + end,
                                   schedule, error))
          << error;
      EXPECT_EQ(schedule.rowsRead, 2);
      EXPECT_EQ(schedule.malformedRows, 0);
      ASSERT_EQ(schedule.broadcasts.size(), 2u);
      EXPECT_EQ(schedule.broadcasts[1].line, 4);
      EXPECT_EQ(schedule.broadcasts[1].persistence, '1');
    }
  }
  EibiSchedule schedule;
  std::string error;
  // The mark must not change the reason for a refusal: a header with commas behind it is still
  // reported as lacking ';'.
  EXPECT_FALSE(readEibiSchedule("\xEF\xBB\xBFkHz:75,Time(UTC):93\r\n", schedule, error));
  EXPECT_NE(error.find("';'"), std::string::npos) << error;
}

// Weekdays count from 1 for Monday, as the digits in a day field do, so Saturday is 6. The steps
// backward cross a year's end and a leap day.
TEST(EibiDates, WeekdaysAndTheDayBefore) {
  EXPECT_EQ(weekdayOf({2026, 1, 5}), 1);
  EXPECT_EQ(weekdayOf({2000, 1, 1}), 6);
  EXPECT_EQ(dayBefore({2026, 1, 1}), (UtcDate{2025, 12, 31}));
  EXPECT_EQ(dayBefore({2024, 3, 1}), (UtcDate{2024, 2, 29}));
  UtcDate date;
  EXPECT_TRUE(parseIsoDate("2026-01-05", date));
  // A date is refused when its shape is right but the day does not exist, and also when the zeros
  // that fill month and day to two digits are left out.
  EXPECT_FALSE(parseIsoDate("2025-02-29", date));
  EXPECT_FALSE(parseIsoDate("2026-1-5", date));
  int minutes = 0;
  EXPECT_TRUE(parseClockTime("2359", minutes));
  EXPECT_EQ(minutes, 1439);
  // A clock time stops at 2359, minute 1439. The 2400 that a schedule row may have as its end is
  // not a moment one can ask about.
  EXPECT_FALSE(parseClockTime("2400", minutes));
}

}  // namespace
}  // namespace talvor
