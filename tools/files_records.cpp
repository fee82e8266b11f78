/*
 * Does the work shared by the record commands: it loads sweep files, picks the sweeps of a band,
 * prepares the namer of peaks and writes pictures. A command reads its sweeps first, then narrows
 * them into a second vector, and passes the namer on to whatever labels peaks. A helper that
 * returns false has already complained, so the caller just returns its exit status.
 */
#include "tools/files_records.h"

#include <algorithm>

#include "platform/files.h"
#include "tools/files_filters.h"

namespace talvor::files {

std::optional<int> readRecordCommandLine(const Call& call, const Usage& usage,
                                         const std::vector<OptionRow>& rows,
                                         std::vector<std::string>& operands, const bool& help,
                                         const bool& version) {
  // Counted first, since the shared reader wants to know how many there are to be.
  std::vector<std::string> counted;
  std::string error;
  // A failed parse counts as 0 and its message is dropped, since readCommandLine goes over the
  // same arguments again. No file at all is raised to 1 below, so one is still asked for.
  const std::size_t count =
      parseOptions(call.argc, call.argv, rows, counted, error) ? counted.size() : 0;
  operands.clear();
  return readCommandLine(call, usage, rows, std::max<std::size_t>(count, 1), operands, help,
                         version);
}

bool readSweepFiles(const Call& call, const std::vector<std::string>& paths,
                    std::vector<RecordedSweep>& sweeps) {
  long skipped = 0;
  for (const std::string& path : paths) {
    std::string bytes;
    if (!readInput(call, path, bytes)) return false;
    if (!readSweepRecord(bytes, sweeps, skipped)) {
      fail(call, path + " is no sweep record (its first line is not time_utc,frequency_hz,...)");
      return false;
    }
  }
  if (skipped > 0)
    call.err << kProgramName << " " << call.argv[0] << ": " << skipped
             << " rows could not be read and were left out\n";
  // Stable, so sweeps with the same start keep the order they were read in.
  std::stable_sort(
      sweeps.begin(), sweeps.end(),
      [](const RecordedSweep& a, const RecordedSweep& b) { return a.start < b.start; });
  return true;
}

bool chooseBand(const Call& call, const std::string& bandOption,
                const std::vector<RecordedSweep>& sweeps, Band& band,
                std::vector<RecordedSweep>& chosen) {
  // Tested first because both ways below may ask for the most frequent band, which needs a sweep.
  if (sweeps.empty()) {
    fail(call, "no sweep in the record");
    return false;
  }
  if (bandOption.empty()) {
    band = mostFrequentBand(sweeps);
    chosen = sweepsOfBand(sweeps, band, true);
    return true;
  }
  if (!parseBand(bandOption, band)) {
    fail(call, "--band " + bandOption + " is no band: LOW-HIGH in kHz, such as 7000-7300");
    return false;
  }
  chosen = sweepsOfBand(sweeps, band, false);
  if (!chosen.empty()) return true;
  fail(call, "no sweep lies within " + bandText(band) + "; the record's most swept band is " +
                 bandText(mostFrequentBand(sweeps)));
  return false;
}

// The function holds a bare pointer to the matcher, so it must not be called once this Stations is
// gone or its matcher replaced. Without a matcher it is empty and tests false.
PeakNamer Stations::namer() const {
  if (!matcher) return {};
  const StationMatcher* m = matcher.get();
  return [m](long long start, long long hertz) { return m->label(start, hertz); };
}

bool readStations(const Call& call, const std::string& path, Stations& stations) {
  if (path.empty()) return true;
  if (!readSchedule(call, path, stations.schedule)) return false;
  stations.matcher = std::make_unique<StationMatcher>(stations.schedule);
  return true;
}

bool writePicture(const Call& call, const Picture& picture, const std::string& path, bool force) {
  // An empty file has size 0 and so counts as existing; a negative size is taken as no file.
  if (!force && fileSize(path) >= 0) {
    fail(call, path + " exists (--force replaces it)");
    return false;
  }
  std::string error;
  if (picture.writePng(path, error)) return true;
  fail(call, error);
  return false;
}

}  // namespace talvor::files
