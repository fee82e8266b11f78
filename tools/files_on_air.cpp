/*
 * Turns a schedule file into a frequency list of the broadcasts on the air at one moment. The
 * options are read and checked before the filters and the schedule are loaded, so a bad date or
 * time ends the command early. The selection fills both the chosen broadcasts and the counts; the
 * list is built in memory and written once, and only then is the summary printed.
 */
#include "tools/files_on_air.h"

#include "files/broadcast_selection.h"
#include "scan/freq_list_lines.h"
#include "tools/files_filters.h"
#include "tools/files_moment.h"

namespace talvor::files {

namespace {

struct OnAirOptions {
  std::string list;
  std::string at;
  std::string date;
  FilterOptions filters;
  bool force = false;
  bool help = false;
  bool version = false;
};

const Usage kUsage{
    "on-air", "SKED.csv --list OUT [OPTION]...",
    "Writes the broadcasts of an EiBi schedule that are on the air at a UTC date and\n"
    "time as a frequency list for SCAN FREQ SPECIAL (kHz, sorted by frequency)."};

// The --force row keeps a reference to `o`, so the options must outlive the rows.
std::vector<OptionRow> rowsFor(OnAirOptions& o) {
  std::vector<OptionRow> rows = {
      {"--list", "OUT", "the frequency list to write", storeIn(o.list)},
      {"--at", "HHMM", "the UTC time (default: now)", storeIn(o.at)},
      {"--date", "YYYY-MM-DD", "the UTC date (default: today)", storeIn(o.date)},
      {"--force", "", "replace OUT when it exists", [&o](const std::string&) { o.force = true; }},
  };
  addFilterRows(rows, o.filters, "only stations whose name holds TEXT, in any letter case");
  addHelpAndVersion(rows, o.help, o.version);
  return rows;
}

}  // namespace

std::string onAirHelp() {
  OnAirOptions options;
  return helpText(kUsage, rowsFor(options));
}

int onAirCommand(const Call& call) {
  OnAirOptions o;
  const std::vector<OptionRow> rows = rowsFor(o);
  std::vector<std::string> operands;
  if (auto status = readCommandLine(call, kUsage, rows, 1, operands, o.help, o.version))
    return *status;
  if (o.list.empty()) return fail(call, "--list OUT is needed: the frequency list to write");
  if (!outputsApart(call, operands, {o.list})) return 1;
  UtcMoment moment;
  std::string error;
  if (!readMoment(o.date, o.at, call.now, moment, error)) return fail(call, error);
  OnAirFilters filters;
  EibiSchedule schedule;
  if (!readFiltersAndSchedule(call, o.filters, operands[0], filters, schedule)) return 1;
  ReceiverCharacters characters;
  SelectionCounts counts;
  const std::vector<ChosenBroadcast> chosen =
      broadcastsOnAir(schedule, moment, filters, characters, counts);
  std::string list;
  int headerFlag = 0;
  // The loop adds nothing when no broadcast was chosen, so the header line is written here and the
  // list is not an empty file.
  if (chosen.empty()) list = freqListHeader("K") + "\r\n";
  for (const ChosenBroadcast& c : chosen) {
    // A name shorter than kFreqNameWidth is passed whole, since substr stops at its end.
    PRTSCFRQ(list, headerFlag, "K", c.broadcast->frequencyText,
             std::string_view(c.name).substr(0, kFreqNameWidth));
  }
  if (!writeOutput(call, o.list, list, o.force)) return 1;
  call.err << selectionSummary(counts, "on the air") << "\n";
  return 0;
}

}  // namespace talvor::files
