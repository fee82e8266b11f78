// talvor-files schedule: a station's day as lines SCHEDULE takes, on the real file and on
// small ones that show the windows it must rewrite.
#include "tools/files_schedule.h"

#include <gtest/gtest.h>

#include "clock/schedule_record.h"
#include "platform/files.h"
#include "tests/support/files_support.h"
#include "tests/support/process_support.h"

namespace talvor::testing {
namespace {

// Runs the schedule subcommand and reads its output back with PARSER3. eibiFile builds small
// inputs, schedule runs the command and collects status, lines and parsed entries, and the tests
// compare those with the windows expected. The main rules shown are that entries do not overlap,
// that the one starting earlier wins, and that a window over the whole day is rewritten so that it
// can run.
struct ScheduleRun {
  FilesResult result;
  std::vector<ScheduleRecord> entries;  // as SCHEDULE's own reader takes the lines
  std::vector<std::string> lines;
};

// Runs the command with the options after the fixed arguments and parses each line it wrote. The
// status is left to the caller, because the refusal tests come through here as well and find no
// lines.
ScheduleRun schedule(const std::string& input, const std::vector<std::string>& options) {
  const std::string out = makeTempDirectory("schedule") + "/DAY.SCH";
  std::vector<std::string> args = {"schedule", input, "--out", out};
  args.insert(args.end(), options.begin(), options.end());
  ScheduleRun run;
  run.result = runSubcommand(files::scheduleCommand, args);
  std::string text;
  readFile(out, text);
  run.lines = linesOf(text);
  for (std::size_t i = 0; i < run.lines.size(); ++i) {
    ScheduleRecord record;
    // A line counts as an entry when PARSER3 answers the expected number of commas. The heading
    // fails that test and is let through at index 0 alone; a refusal further down is an error in
    // what was written.
    if (PARSER3(run.lines[i], record) == kScheduleLineCommas) {
      run.entries.push_back(record);
    } else {
      EXPECT_EQ(i, 0u) << "only the header may be refused: " << run.lines[i];
    }
  }
  return run;
}

// Puts the semicolon header in front, since the reader refuses a file without it. Callers pass
// data rows alone, each with its own line end.
std::string eibiFile(const std::string& rows) {
  const std::string path = makeTempDirectory("schedule-input") + "/sked.csv";
  EXPECT_TRUE(replaceFile(path,
                          "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;"
                          "Target:62;Remarks:135;P:35;Start:60;Stop:60;\r\n" +
                              rows));
  return path;
}

// The station is given in small letters and cut short, and still matches. With --tape each start
// carries TO and each end TF, where a plain entry has the four digits alone.
TEST(ScheduleRealFile, AStationsDayInOrderOneBroadcastAtATime) {
  const ScheduleRun run = schedule(
      eibiScheduleFile(),
      {"--station", "radio romania int", "--language", "E", "--date", "2026-01-05", "--tape"});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  ASSERT_EQ(run.entries.size(), 7u);
  EXPECT_EQ(run.lines[1],
            "1  , M, OFF,    OFF,   OFF,S  ,OFF ,  OFF,1  ,AM  ,6.0,  7.32500,E>ENA Radi,0100TO,"
            "0200TF");
  std::string previousEnd = "0000";
  for (const ScheduleRecord& e : run.entries) {
    EXPECT_EQ(e.setting.mode, "AM");
    EXPECT_EQ(e.setting.bandwidth, "6.0");
    EXPECT_TRUE(e.startField.ends_with("TO") && e.endField.ends_with("TF"));
    // Both are four digits, so comparing them as text gives the same order as comparing times.
    // Equal is allowed: an entry may start in the minute the last one ends.
    EXPECT_GE(timeDigits(e.startField), previousEnd) << "starts before the last one ended";
    previousEnd = timeDigits(e.endField);
  }
  // 2300-2400 ends at midnight as the schedule reads it.
  EXPECT_EQ(run.entries.back().startField, "2300TO");
  EXPECT_EQ(run.entries.back().endField, "0000TF");
  EXPECT_NE(run.result.err.find("on at the same time as another"), std::string::npos);
}

// On Monday 7220, 7350 and 6030 remain, in order of start. 7300 starts at 0430 while 7220 is on,
// and 5955 at 2330 while 6030 is, which makes the two overlaps reported. 9700 is for Tuesday, 7400
// has no window, 9999 is inactive, and the last row belongs to another station.
TEST(ScheduleWindows, MidnightWholeDaysAndOverlapsBecomeWhatTheScheduleCanRun) {
  const std::string input = eibiFile(
      "6030;2200-2400;;ROU;Test Radio;E;WEu;s;1;;\r\n"
      "9700;0000-2400;Tu;ROU;Test Radio;E;Eu;s;1;;\r\n"
      "7220;0400-0500;;ROU;Test Radio;E;WNA;s;1;;\r\n"
      "7300;0430-0530;;ROU;Test Radio;F;WNA;s;1;;\r\n"  // on while 7220 is
      "7400;0530-0530;;ROU;Test Radio;F;WNA;s;1;;\r\n"  // no window at all
      "5955;2330-0030;;ROU;Test Radio;I;SEu;s;1;;\r\n"  // over midnight, into 2200-2400
      "9999;0600-0700;;ROU;Test Radio;D;WEu;s;8;;\r\n"
      "7350;0600-0700;Mo;ROU;Test Radio;D;WEu;s;1;;\r\n"
      "7350;0600-0700;;ROU;Other Radio;D;WEu;s;1;;\r\n");
  const ScheduleRun monday = schedule(
      input, {"--station", "test", "--date", "2026-01-05", "--mode", "usb", "--bandwidth", "2.3"});
  ASSERT_EQ(monday.result.status, 0) << monday.result.err;
  ASSERT_EQ(monday.entries.size(), 3u);
  EXPECT_EQ(monday.entries[0].setting.frequencyText, "  7.22000");
  EXPECT_EQ(monday.entries[0].setting.mode, "USB");
  EXPECT_EQ(monday.entries[0].setting.bandwidth, "2.3");
  EXPECT_EQ(monday.entries[1].setting.frequencyText, "  7.35000");
  // Without --tape the times stand bare. The end 2400 is written as 0000, the form the schedule
  // has for midnight.
  EXPECT_EQ(monday.entries[2].startField, "2200");
  EXPECT_EQ(monday.entries[2].endField, "0000");
  EXPECT_NE(monday.result.err.find("1 inactive"), std::string::npos) << monday.result.err;
  EXPECT_NE(monday.result.err.find("1 without a time window"), std::string::npos);
  EXPECT_NE(monday.result.err.find("2 on at the same time as another"), std::string::npos);

  // A whole day would read 0000-0000, a window that never opens.
  const ScheduleRun tuesday = schedule(input, {"--station", "test", "--date", "2026-01-06"});
  // On Tuesday the 9700 row starts at 0000 and lasts the day, so the station's other rows overlap
  // it and one entry is left.
  ASSERT_EQ(tuesday.entries.size(), 1u);
  EXPECT_EQ(tuesday.entries[0].startField, "0000");
  EXPECT_EQ(tuesday.entries[0].endField, "2359");
}

TEST(ScheduleCommandLine, RefusesWhatTheScheduleCannotHold) {
  // The first set fails for want of a station, the others for a mode and a bandwidth that are not
  // accepted. The input is the real schedule, so the refusal is not due to a bad file.
  for (const std::vector<std::string>& options : {std::vector<std::string>{"--date", "2026-01-05"},
                                                  {"--station", "x", "--mode", "DV"},
                                                  {"--station", "x", "--bandwidth", "3.0"}}) {
    const ScheduleRun run = schedule(eibiScheduleFile(), options);
    EXPECT_EQ(run.result.status, 1) << options[1];
    // A refused run must write no lines, so that no half-finished schedule can be loaded.
    EXPECT_TRUE(run.lines.empty());
  }
}

}  // namespace
}  // namespace talvor::testing
