/*
 * Turns one or more scan logs into a single picture and ends with a count on the error stream. The
 * command line is checked first, then the logs are read one after another into one shared list of
 * dwells, and the picture is drawn from that list once it is known to hold something. Each failure
 * returns at once, so an unreadable input leaves the picture unwritten.
 */
#include "tools/files_activity.h"

#include <algorithm>

#include "records/activity.h"
#include "tools/files_records.h"

namespace talvor::files {

namespace {

struct ActivityOptions {
  std::string png;
  bool force = false;
  bool help = false;
  bool version = false;
};

const Usage kUsage{"activity", "SCANLOG.csv... --png OUT.png [OPTION]...",
                   "Draws TALVOR's scan log (--log) as a picture: an entry a line, time across,\n"
                   "each dwell in the colour of its S level; entries never heard above S3 grey."};

// The rows write into `o` through references, so `o` must outlive them.
std::vector<OptionRow> rowsFor(ActivityOptions& o) {
  std::vector<OptionRow> rows = {
      {"--png", "OUT.png", "the picture to write",
       [&o](const std::string& value) { o.png = value; }},
      {"--force", "", "replace the picture when it exists",
       [&o](const std::string&) { o.force = true; }},
  };
  addHelpAndVersion(rows, o.help, o.version);
  return rows;
}

}  // namespace

std::string activityHelp() {
  // Help needs only the text of the rows; these options just give the references something to bind
  // to.
  ActivityOptions options;
  return helpText(kUsage, rowsFor(options));
}

int activityCommand(const Call& call) {
  ActivityOptions o;
  const std::vector<OptionRow> rows = rowsFor(o);
  std::vector<std::string> operands;
  if (auto status = readRecordCommandLine(call, kUsage, rows, operands, o.help, o.version))
    return *status;
  if (o.png.empty()) return fail(call, "--png OUT.png is needed: the picture to write");
  if (!outputsApart(call, operands, {o.png})) return 1;
  std::vector<LoggedDwell> dwells;
  long skipped = 0;
  for (const std::string& path : operands) {
    std::string bytes;
    if (!readInput(call, path, bytes)) return 1;
    if (!readScanLog(bytes, dwells, skipped))
      return fail(call, path + " is no scan log (its first line is not time_utc,scan,...)");
  }
  // Asked before the skipped rows are told, so logs that yield no dwell end here with status 1 and
  // without that count.
  if (dwells.empty()) return fail(call, "no dwell in the scan log");
  if (skipped > 0)
    call.err << kProgramName << " activity: " << skipped
             << " rows could not be read and were left out\n";
  // Comes before the closing count, which is therefore told only for a picture that was written.
  if (!writePicture(call, drawActivity(dwells), o.png, o.force)) return 1;
  const std::vector<ActivityEntry> entries = activityEntries(dwells);
  call.err << "read " << dwells.size() << " dwells on " << entries.size() << " entries: "
           << std::count_if(entries.begin(), entries.end(),
                            [](const ActivityEntry& e) { return e.heard(); })
           << " heard above S3\n";
  return 0;
}

}  // namespace talvor::files
