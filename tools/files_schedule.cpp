/*
 * Turns one station's broadcasts over a UTC day into schedule lines, each a channel setting
 * followed by a start and an end time. The options are checked, and the mode and bandwidth turned
 * into the receiver's own text, before the schedule is loaded. The day's broadcasts then pass
 * through two selection steps that share one set of counts. The lines are gathered in memory and
 * written once, and the counts are reported last.
 */
#include "tools/files_schedule.h"

#include "channels/channel_lines.h"
#include "files/broadcast_selection.h"
#include "files/frequency_text.h"
#include "files/receiver_settings.h"
#include "tools/files_filters.h"
#include "tools/files_moment.h"

namespace talvor::files {

namespace {

struct ScheduleOptions {
  FilterOptions filters;
  std::string out;
  std::string date;
  // The defaults here and for the bandwidth pass through the same checks as typed values.
  std::string mode = "AM";
  std::string bandwidth = "6.0";
  bool tape = false;
  bool force = false;
  bool help = false;
  bool version = false;
};

const Usage kUsage{
    "schedule", "SKED.csv --station TEXT --out FILE [OPTION]...",
    "Writes one station's broadcasts of an EiBi schedule through a day as the lines\n"
    "SCHEDULE runs, sorted by start time."};

// The --tape and --force rows keep references to `o`, so the options must outlive the rows.
std::vector<OptionRow> rowsFor(ScheduleOptions& o) {
  std::vector<OptionRow> rows = {
      {"--out", "FILE", "the schedule file to write", storeIn(o.out)},
      {"--date", "YYYY-MM-DD", "the UTC day whose broadcasts are taken (default: today)",
       storeIn(o.date)},
      {"--mode", "MODE", "AM, USB, LSB, CW, RTTY or FM (default AM)", storeIn(o.mode)},
      {"--bandwidth", "KHZ", "0.5, 1.8, 2.3, 4.0 or 6.0 (default 6.0)", storeIn(o.bandwidth)},
      {"--tape", "", "switch the tape relay on at each start (TO) and off at each end (TF)",
       [&o](const std::string&) { o.tape = true; }},
      {"--force", "", "replace FILE when it exists", [&o](const std::string&) { o.force = true; }},
  };
  addFilterRows(rows, o.filters, "the station: names holding TEXT, in any letter case (needed)");
  addHelpAndVersion(rows, o.help, o.version);
  return rows;
}

// Adding 10000 keeps the leading zeros: 65 minutes give 10000 + 100 + 5 = 10105, and dropping the
// first digit leaves 0105.
std::string hhmm(int minutes) {
  const std::string digits = std::to_string(10000 + minutes / 60 * 100 + minutes % 60);
  return digits.substr(1);
}

// SCHEDULE reads 0000 to 2359: midnight as an end is 0000, and a whole day (0000-2400, which
// would read as 0000-0000, a window that never opens and holds the schedule on that entry)
// ends a minute early.
void scheduleTimes(const Broadcast& b, std::string& start, std::string& end) {
  start = hhmm(b.startMinute);
  if (b.startMinute == 0 && b.endMinute == 24 * 60) {
    end = "2359";
  } else {
    // An end of 1440 wraps to 0, so a broadcast from 2200 to 2400 gets 2200 and 0000.
    end = hhmm(b.endMinute % (24 * 60));
  }
}

}  // namespace

std::string scheduleHelp() {
  ScheduleOptions options;
  return helpText(kUsage, rowsFor(options));
}

int scheduleCommand(const Call& call) {
  ScheduleOptions o;
  const std::vector<OptionRow> rows = rowsFor(o);
  std::vector<std::string> operands;
  if (auto status = readCommandLine(call, kUsage, rows, 1, operands, o.help, o.version))
    return *status;
  if (o.filters.station.empty())
    return fail(call, "--station TEXT is needed: the station to follow");
  if (o.out.empty()) return fail(call, "--out FILE is needed: the schedule file to write");
  if (!outputsApart(call, operands, {o.out})) return 1;
  const std::string mode = receiverMode(o.mode);
  if (mode.empty()) return fail(call, "--mode takes AM, USB, LSB, CW, RTTY or FM, not " + o.mode);
  const std::string bandwidth = receiverBandwidth(o.bandwidth);
  if (bandwidth.empty())
    return fail(call, "--bandwidth takes 0.5, 1.8, 2.3, 4.0 or 6.0, not " + o.bandwidth);
  UtcMoment moment;
  std::string error;
  // No time is asked for, so the minute is that of `now`; only the date is used below.
  if (!readMoment(o.date, "", call.now, moment, error)) return fail(call, error);
  OnAirFilters filters;
  EibiSchedule schedule;
  if (!readFiltersAndSchedule(call, o.filters, operands[0], filters, schedule)) return 1;
  ReceiverCharacters characters;
  SelectionCounts counts;
  // stationDay finishes before oneAtATime begins, so the second step adds to the counts the first
  // one left.
  const std::vector<ChosenBroadcast> chosen =
      oneAtATime(stationDay(schedule, filters, moment.date, characters, counts), counts);

  std::string text = std::string(kChannelHeader) + ",  START,      END" + kLineEnd;
  int entry = 0;
  for (const ChosenBroadcast& c : chosen) {
    std::string start;
    std::string end;
    scheduleTimes(*c.broadcast, start, end);
    // The increment comes before the remainder, so entries are numbered from 1 to 999, then 0,
    // then 1 again, which keeps the number to three digits.
    const ChannelRecord setting =
        plainChannel(std::to_string(++entry % 1000), mhzField(c.broadcast->frequency10Hz), mode,
                     bandwidth, languageFirstName(*c.broadcast, characters));
    // The tape letters join the times without a comma: with --tape, 0600 to 0700 becomes
    // `,0600TO,0700TF`.
    text += sortedLine(setting) + "," + start + (o.tape ? "TO" : "") + "," + end +
            (o.tape ? "TF" : "") + kLineEnd;
  }
  if (!writeOutput(call, o.out, text, o.force)) return 1;
  call.err << selectionSummary(counts, "that day") << "\n";
  return 0;
}

}  // namespace talvor::files
