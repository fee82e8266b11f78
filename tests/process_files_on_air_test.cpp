// talvor-files on-air on the real EiBi schedule: its count against an independent filter, and
// the rules one broadcast at a time.
#include "tools/files_on_air.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/files.h"
#include "tests/support/files_support.h"
#include "tests/support/process_support.h"

namespace talvor::testing {
namespace {

// The on-air rules written again in awk, straight from the description of the file, for a
// count that shares no code with the program: at minute T on date D (weekday WD, 1 = Monday;
// PWD, PD, PM the day before), between LO and HI kHz. A broadcast on the same frequency with
// the same station, language and target is counted once.
const char* const kOnAirAwk = R"AWK(
function place(d, m,   before) {
  split("0 31 60 91 121 152 182 213 244 274 305 335", before, " ")
  return before[m] + d - 1
}
function fwd(a, b) { return ((b - a) % 366 + 366) % 366 }
function dayno(s,   names) {
  names = "MoTuWeThFrSaSu"
  for (i = 1; i <= 7; i++) if (substr(names, 2 * i - 1, 2) == s) return i
  return 0
}
function readable(days) {
  return days == "" || days ~ /^[1-7]+$/ || days ~ /^[0-9]?[0-9](Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)$/ ||
         days ~ /^((Mo|Tu|We|Th|Fr|Sa|Su)(-(Mo|Tu|We|Th|Fr|Sa|Su))?)+(,((Mo|Tu|We|Th|Fr|Sa|Su)(-(Mo|Tu|We|Th|Fr|Sa|Su))?)+)*$/ ||
         days ~ /^[1-5]\.(Mo|Tu|We|Th|Fr|Sa|Su)$/ || days ~ /^Last[1-7]$/
}
function runs(days, w, d, m,   parts, n, k, p, a, b, x, months) {
  if (!readable(days) || days == "") return 1
  if (days ~ /^[1-7]+$/) return index(days, w) > 0
  months = "JanFebMarAprMayJunJulAugSepOctNovDec"
  if (days ~ /[A-Z][a-z][a-z]$/ && days ~ /^[0-9]/)
    return (days + 0) == d && substr(days, length(days) - 2) == substr(months, 3 * m - 2, 3)
  if (days ~ /^[1-5]\./) return dayno(substr(days, 3)) == w && int((d - 1) / 7) + 1 == substr(days, 1, 1)
  if (days ~ /^Last/) return substr(days, 5) == w && d + 7 > MDAYS[m]
  n = split(days, parts, ",")
  for (k = 1; k <= n; k++) {
    p = parts[k]
    while (p != "") {
      a = dayno(substr(p, 1, 2)); p = substr(p, 3)
      if (substr(p, 1, 1) == "-") {
        b = dayno(substr(p, 2, 2)); p = substr(p, 4)
        for (x = a; ; x = x % 7 + 1) { if (x == w) return 1; if (x == b) break }
      } else if (a == w) return 1
    }
  }
  return 0
}
function ddmm(f) {
  sub(/\[.*/, "", f)
  if (f !~ /^[0-9][0-9][0-9][0-9]$/) return -1
  return place(substr(f, 1, 2) + 0, substr(f, 3, 2) + 0)
}
function dated(start, stop, d, m,   s, e, t) {
  s = ddmm(start); e = ddmm(stop); t = place(d, m)
  if (s >= 0 && e >= 0) return fwd(s, t) <= fwd(s, e)
  if (s >= 0) return fwd(t, s) == 0 || fwd(t, s) > 183
  if (e >= 0) return fwd(e, t) == 0 || fwd(e, t) > 183
  return 1
}
BEGIN { FS = ";"; split("31 29 31 30 31 30 31 31 30 31 30 31", MDAYS, " ") }
{ sub(/\r$/, "") }
/^kHz:/ { next }
NF == 11 && $1 + 0 >= LO && $1 + 0 <= HI && $9 != "8" {
  s = substr($2, 1, 2) * 60 + substr($2, 3, 2); e = substr($2, 6, 2) * 60 + substr($2, 8, 2)
  if (s < e && T >= s && T < e) { w = WD; d = D; m = M }
  else if (s > e && T >= s) { w = WD; d = D; m = M }
  else if (s > e && T < e) { w = PWD; d = PD; m = PM }
  else next
  if (!runs($3, w, d, m) || !dated($10, $11, d, m)) next
  key = $1 ";" $5 ";" $6 ";" $7 ";" (readable($3) ? "" : $3)
  if (!(key in seen)) { seen[key] = 1; n++ }
}
END { print n + 0 }
)AWK";

// Counts what is on the air with the awk program above, run on the same schedule file. The awk
// does no calendar work of its own, so the caller gives the day, the day before and both weekdays:
// for Monday 5 January that is "5 1 4 1" and "1 7". `minute` counts from midnight. The result is
// -1 when awk prints nothing, which no list can match.
int awkCount(const std::string& moment, int minute, const std::string& weekdays,
             const std::string& band) {
  const std::string dir = makeTempDirectory("on-air-awk");
  std::ofstream(dir + "/on_air.awk") << kOnAirAwk;
  std::vector<std::string> args = {"-f", dir + "/on_air.awk", "-v", "T=" + std::to_string(minute)};
  // moment "D M PD PM", weekdays "WD PWD", band "LO HI".
  std::istringstream m(moment), w(weekdays), b(band);
  std::string value;
  // The words of `moment` are handed out in this order, so the names must stay in step with it: a
  // swapped pair would give a wrong count and no error.
  for (const char* name : {"D=", "M=", "PD=", "PM="}) {
    m >> value;
    args.insert(args.end(), {"-v", name + value});
  }
  for (const char* name : {"WD=", "PWD="}) {
    w >> value;
    args.insert(args.end(), {"-v", name + value});
  }
  for (const char* name : {"LO=", "HI="}) {
    b >> value;
    args.insert(args.end(), {"-v", name + value});
  }
  // The schedule comes after all the -v assignments, since awk takes its first word that is no
  // option as an input file and stops looking for options there.
  args.push_back(eibiScheduleFile());
  Child awk = startProcess("/usr/bin/awk", args, dir);
  const std::string line = readLine(awk, 20);
  // A mistake in the awk program shows up as a failed exit here, rather than only as a count that
  // does not agree.
  EXPECT_EQ(waitFor(awk, 20), 0);
  return line.empty() ? -1 : std::stoi(line);
}

struct OnAirRun {
  FilesResult result;
  std::vector<std::string> lines;  // the list, its header first
};

// Runs the subcommand inside the test process and reads back the list it wrote. Each call uses a
// new folder, because a list that exists is refused without --force. The given options come last,
// after the input file and --list, which are the same for each run.
OnAirRun onAir(const std::vector<std::string>& options) {
  const std::string list = makeTempDirectory("on-air") + "/LIST.TXT";
  std::vector<std::string> args = {"on-air", eibiScheduleFile(), "--list", list};
  args.insert(args.end(), options.begin(), options.end());
  OnAirRun run;
  run.result = runSubcommand(files::onAirCommand, args);
  std::string text;
  readFile(list, text);
  run.lines = linesOf(text);
  return run;
}

TEST(OnAirRealFile, MondayNoonBetween5900And6200MatchesAnIndependentCount) {
  // 5 January 2026 is a Monday, so the weekdays for awk are 1 for the day and 7 for the Sunday
  // before.
  const OnAirRun run = onAir({"--date", "2026-01-05", "--at", "1200", "--band", "5900-6200"});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  const int expected = awkCount("5 1 4 1", 12 * 60, "1 7", "5900 6200");
  // Guards against an empty agreement: if both sides found nothing, 0 would equal 0 and the test
  // would prove nothing. It also stops before the lines are used by index.
  ASSERT_GT(expected, 50);
  // The header takes the first line of the list, so the broadcasts are one fewer than the lines.
  EXPECT_EQ(static_cast<int>(run.lines.size()) - 1, expected);
  EXPECT_EQ(run.lines[0], " FREQKHZ    NAME");
  EXPECT_NE(run.result.err.find(std::to_string(expected) + " on the air"), std::string::npos)
      << run.result.err;
  // Sorted by frequency, in the list's 9-column field.
  for (std::size_t i = 2; i < run.lines.size(); ++i)
    EXPECT_LE(std::stod(run.lines[i - 1].substr(0, 9)), std::stod(run.lines[i].substr(0, 9)));
}

TEST(OnAirRealFile, AcrossMidnightAndOnTheWholeBandMatchesTheCountToo) {
  // Sunday 4 January 2026 at 00:30: windows begun on Saturday the 3rd count.
  const OnAirRun run = onAir({"--date", "2026-01-04", "--at", "0030"});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  // The run gives no --band, so awk gets the whole range, 100 to 30000 kHz. A window of 2300-0100
  // is 1380 to 60 in minutes; at minute 30 its start lies after its end and 30 < 60, so awk tests
  // it against Saturday the 3rd (weekday 6) and not Sunday.
  EXPECT_EQ(static_cast<int>(run.lines.size()) - 1, awkCount("4 1 3 1", 30, "7 6", "100 30000"));
}

// One broadcast of the file each, in and out of the air.
TEST(OnAirRealFile, EachRuleOnARowOfTheFile) {
  // Each case narrows the band to one frequency, both limits the same, so the whole list can be
  // compared and a broadcast too many fails as surely as one missing.
  struct Case {
    const char* what;
    std::vector<std::string> options;
    std::string line;  // "" when the band must stay empty
  };
  // Most rules come as a pair, a day on which the broadcast must show and one on which it must
  // not. The station's literal is cut after \xA1 because a hex escape takes every hex digit that
  // follows, and the d of "dio" is one.
  const Case cases[] = {
      {"a Saturday window across midnight, on Sunday morning",
       {"--date", "2026-01-04", "--at", "0030", "--band", "4247-4247"},
       "4247       MRHS KPH Bolinas  CA -CW>WNA"},
      {"... and not on Saturday morning (begun on Friday)",
       {"--date", "2026-01-03", "--at", "0030", "--band", "4247-4247"},
       ""},
      {"We-Mo on a Wednesday",
       {"--date", "2026-01-07", "--at", "0700", "--band", "1134-1134"},
       "1134       China National Radio 1 M>CHN"},
      {"We-Mo on a Tuesday", {"--date", "2026-01-06", "--at", "0700", "--band", "1134-1134"}, ""},
      {"24Dec on the 24th",
       {"--date", "2025-12-24", "--at", "2330", "--band", "11690-11690"},
       "11690      Scandinavian Weekend R. FI>Eu"},
      {"24Dec on the 25th", {"--date", "2025-12-25", "--at", "2330", "--band", "11690-11690"}, ""},
      {"persistence 8", {"--date", "2026-01-05", "--at", "1900", "--band", "1350-1350"}, ""},
      {"a station typed with its accents, in other letter case",
       {"--date", "2026-01-05", "--at", "1200", "--band", "690-690", "--station",
        "r\xC3\xA1"
        "dio clube"},
       "690        Radio Clube do Para P>B"},
      {"an accented name, from two sites once",
       {"--date", "2026-01-05", "--at", "0800", "--band", "873-873", "--language", "HR"},
       "873        Nemzetisegi Radio HR>HNG"},
  };
  for (const Case& c : cases) {
    const OnAirRun run = onAir(c.options);
    ASSERT_EQ(run.result.status, 0) << c.what << ": " << run.result.err;
    // The header is expected even when nothing is on the air: an empty band gives a list of one
    // line, not an empty file.
    std::vector<std::string> expected = {" FREQKHZ    NAME"};
    if (!c.line.empty()) expected.push_back(c.line);
    EXPECT_EQ(run.lines, expected) << c.what;
  }
}

TEST(OnAirRealFile, LanguagesMatchWithTheirCaseAndDaysItCannotReadAreMarked) {
  const OnAirRun vietnamese = onAir({"--date", "2026-01-05", "--at", "1200", "--language", "VN"});
  ASSERT_EQ(vietnamese.result.status, 0);
  // At least one broadcast must be there, or the loop below would check nothing and pass.
  ASSERT_GT(vietnamese.lines.size(), 1u);
  for (std::size_t i = 1; i < vietnamese.lines.size(); ++i)
    EXPECT_NE(vietnamese.lines[i].find(" VN>"), std::string::npos) << vietnamese.lines[i];
  // "Vn" is vernacular, which this season's file does not hold at all.
  EXPECT_EQ(onAir({"--date", "2026-01-05", "--at", "1200", "--language", "Vn"}).lines.size(), 1u);
  // The mark [irr] stands at the end of the name, and the search compares whole lines, so a
  // broadcast listed without it is not found.
  const OnAirRun irregular = onAir({"--date", "2026-01-05", "--at", "1200", "--band", "5990-5990"});
  EXPECT_NE(
      std::find(irregular.lines.begin(), irregular.lines.end(), "5990       Studio 52 >Eu [irr]"),
      irregular.lines.end());
}

TEST(OnAirRealFile, TheSummaryCountsEveryReason) {
  const OnAirRun run = onAir({"--date", "2026-01-05", "--at", "1900"});
  const std::string& err = run.result.err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  // The 10060 and the 48 are counts of this very schedule file and change when another season's
  // file takes its place. For the other reasons only the wording is checked, not their numbers.
  for (const char* part : {"read 10060 broadcasts: ", "48 outside 0.1-30 MHz", " inactive",
                           " not at that time", " not on that day", " left out"})
    EXPECT_NE(err.find(part), std::string::npos) << part << " in " << err;
}

TEST(OnAirCommandLine, RefusesWithOneLineAndStatus1) {
  const std::string dir = makeTempDirectory("on-air-usage");
  // This file serves twice below: as an input that is no schedule, and as an output that already
  // exists.
  const std::string existing = dir + "/OLD.TXT";
  ASSERT_TRUE(replaceFile(existing, "kept\r\n"));
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // Each case has one fault and is otherwise complete, so the message can only be about that
  // fault. 2400 is refused as a time, and a band must run from low to high.
  const Case cases[] = {
      {{"on-air", eibiScheduleFile()}, "--list OUT is needed"},
      {{"on-air", "--list", dir + "/L"}, "missing input file"},
      {{"on-air", eibiScheduleFile(), "--list", dir + "/L", "--at", "2400"}, "--at takes"},
      {{"on-air", eibiScheduleFile(), "--list", dir + "/L", "--date", "5.1.2026"}, "--date takes"},
      {{"on-air", eibiScheduleFile(), "--list", dir + "/L", "--band", "6200-5900"}, "--band takes"},
      {{"on-air", eibiScheduleFile(), "--list", dir + "/L", "--colour"}, "unknown option --colour"},
      {{"on-air", dir + "/NONE.CSV", "--list", dir + "/L"}, "cannot read"},
      {{"on-air", existing, "--list", dir + "/L"}, "is no EiBi schedule"},
      {{"on-air", eibiScheduleFile(), "--list", existing}, "exists (give --force"},
  };
  for (const Case& c : cases) {
    const FilesResult r = runSubcommand(files::onAirCommand, c.args);
    EXPECT_EQ(r.status, 1) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  std::string kept;
  // Read before the forced run below, which overwrites the file. The old bytes show that the
  // refusal came before anything was written.
  ASSERT_TRUE(readFile(existing, kept));
  EXPECT_EQ(kept, "kept\r\n");
  // A size of -1 means there is no such file: none of the refused runs left a list behind, not
  // even an empty one.
  EXPECT_EQ(fileSize(dir + "/L"), -1);
  const FilesResult forced = runSubcommand(
      files::onAirCommand, {"on-air", eibiScheduleFile(), "--list", existing, "--force"});
  EXPECT_EQ(forced.status, 0) << forced.err;
}

}  // namespace
}  // namespace talvor::testing
