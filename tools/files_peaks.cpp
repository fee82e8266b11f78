/*
 * Finds the peaks of recorded sweeps and prints them as comma-separated rows, with a summary on
 * the error stream. The sweeps are loaded from the input files, narrowed to a band if one is
 * given, and walked in time order. A namer made from the schedule labels the peaks; without a
 * schedule it is empty and the station column stays blank.
 */
#include "tools/files_peaks.h"

#include <cstdio>

#include "records/peaks.h"
#include "text/utc_time.h"
#include "tools/files_records.h"

namespace talvor::files {

namespace {

struct PeaksOptions {
  std::string band;
  std::string stations;
  bool help = false;
  bool version = false;
};

const Usage kUsage{"peaks", "SWEEPS.csv... [--stations SKED.csv] [OPTION]...",
                   "Prints the peaks of every sweep of TALVOR's sweep record, those standing 2 S\n"
                   "units over the sweep's median, one line a peak:\n"
                   "time_utc,frequency_hz,s_level,station."};

std::vector<OptionRow> rowsFor(PeaksOptions& o) {
  // The inner function refers to the option field itself, so `o` must outlive the rows.
  auto into = [](std::string& field) {
    return [&field](const std::string& value) { field = value; };
  };
  std::vector<OptionRow> rows = {
      {"--stations", "SKED.csv", "name the broadcasts of an EiBi schedule on the air there",
       into(o.stations)},
      {"--band", "LOW-HIGH", "only the sweeps within this band, in kHz", into(o.band)},
  };
  addHelpAndVersion(rows, o.help, o.version);
  return rows;
}

// C++ division rounds toward zero, so times before 1970 are shifted first to round down. For -1
// the day is (-1 - 86399) / 86400 = -1 and the second -1 + 86400 = 86399, which keeps the second
// within 0 to 86399.
std::string isoOf(long long seconds) {
  const long long day = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  return isoUtc({static_cast<long>(day), static_cast<int>(seconds - day * 86400)});
}

}  // namespace

std::string peaksHelp() {
  PeaksOptions options;
  return helpText(kUsage, rowsFor(options));
}

int peaksCommand(const Call& call) {
  PeaksOptions o;
  const std::vector<OptionRow> rows = rowsFor(o);
  std::vector<std::string> operands;
  if (auto status = readRecordCommandLine(call, kUsage, rows, operands, o.help, o.version))
    return *status;
  std::vector<RecordedSweep> sweeps;
  if (!readSweepFiles(call, operands, sweeps)) return 1;
  // Skipped without --band, because chooseBand would then keep the most swept band alone.
  if (!o.band.empty()) {
    Band band;
    std::vector<RecordedSweep> chosen;
    if (!chooseBand(call, o.band, sweeps, band, chosen)) return 1;
    sweeps.swap(chosen);
  }
  Stations stations;
  if (!readStations(call, o.stations, stations)) return 1;
  const PeakNamer namer = stations.namer();
  std::string text = "time_utc,frequency_hz,s_level,station\n";
  long peaks = 0, named = 0;
  for (const RecordedSweep& sweep : sweeps) {
    const std::string time = isoOf(sweep.start);
    for (const Peak& peak : sweepPeaks(sweep.points)) {
      char row[96];
      std::snprintf(row, sizeof row, "%s,%lld,%.2f,", time.c_str(), peak.hertz, peak.level);
      const std::string station = namer ? namer(sweep.start, peak.hertz) : "";
      // The station is joined outside the fixed buffer, so its length is not bound by it.
      text += std::string(row) + station + "\n";
      ++peaks;
      if (!station.empty()) ++named;
    }
  }
  call.out << text;
  call.err << "read " << sweeps.size() << " sweeps: " << peaks << " peaks";
  if (namer) call.err << ", " << named << " named after a station on the air there";
  call.err << "\n";
  return 0;
}

}  // namespace talvor::files
