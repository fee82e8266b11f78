/*
 * Draws the sweeps of one band as a waterfall, as traces, or as both. The sweeps are read once and
 * narrowed to a single band, and both drawings get the same sweeps, band and namer. The waterfall
 * is written first, and a failure ends the command, so a waterfall already written stays when the
 * traces fail.
 */
#include "tools/files_waterfall.h"

#include "records/traces.h"
#include "records/waterfall.h"
#include "tools/files_records.h"

namespace talvor::files {

namespace {

struct WaterfallOptions {
  std::string png;
  std::string traces;
  std::string band;
  std::string stations;
  bool force = false;
  bool help = false;
  bool version = false;
};

const Usage kUsage{"waterfall", "SWEEPS.csv... --png OUT.png [--traces OUT.png] [OPTION]...",
                   "Draws the sweeps of one band of TALVOR's sweep record (--sweeps) as a\n"
                   "waterfall, frequency across and time down, and with --traces as its\n"
                   "peak-hold, average and minimum on the S scale."};

std::vector<OptionRow> rowsFor(WaterfallOptions& o) {
  // The inner function refers to the option field itself, so `o` must outlive the rows.
  auto into = [](std::string& field) {
    return [&field](const std::string& value) { field = value; };
  };
  std::vector<OptionRow> rows = {
      {"--png", "OUT.png", "the waterfall to write", into(o.png)},
      {"--traces", "OUT.png", "the traces to write", into(o.traces)},
      {"--band", "LOW-HIGH", "the band in kHz (default: the one most swept)", into(o.band)},
      {"--stations", "SKED.csv", "name the broadcasts of an EiBi schedule at the peaks",
       into(o.stations)},
      {"--force", "", "replace the pictures when they exist",
       [&o](const std::string&) { o.force = true; }},
  };
  addHelpAndVersion(rows, o.help, o.version);
  return rows;
}

}  // namespace

std::string waterfallHelp() {
  WaterfallOptions options;
  return helpText(kUsage, rowsFor(options));
}

int waterfallCommand(const Call& call) {
  WaterfallOptions o;
  const std::vector<OptionRow> rows = rowsFor(o);
  std::vector<std::string> operands;
  if (auto status = readRecordCommandLine(call, kUsage, rows, operands, o.help, o.version))
    return *status;
  if (o.png.empty() && o.traces.empty())
    return fail(call, "--png OUT.png or --traces OUT.png is needed: the picture to write");
  // The schedule joins the inputs so that the check against the outputs covers it too. It and one
  // of the outputs may be empty strings here.
  std::vector<std::string> inputs = operands;
  inputs.push_back(o.stations);
  if (!outputsApart(call, inputs, {o.png, o.traces})) return 1;
  std::vector<RecordedSweep> all;
  if (!readSweepFiles(call, operands, all)) return 1;
  Band band;
  std::vector<RecordedSweep> sweeps;
  // An empty --band picks the most swept band. `all` is left as it is, since the summary needs its
  // size.
  if (!chooseBand(call, o.band, all, band, sweeps)) return 1;
  Stations stations;
  if (!readStations(call, o.stations, stations)) return 1;
  const PeakNamer namer = stations.namer();
  // The picture is drawn only when its option was given, because && stops at the first false part.
  if (!o.png.empty() && !writePicture(call, drawWaterfall(sweeps, band, namer), o.png, o.force))
    return 1;
  if (!o.traces.empty() && !writePicture(call, drawTraces(sweeps, band, namer), o.traces, o.force))
    return 1;
  // The drawn sweeps are taken from `all`, so the unsigned subtraction cannot wrap: 10 read and 7
  // drawn leave 3.
  call.err << "read " << all.size() << " sweeps: " << sweeps.size() << " of " << bandText(band)
           << " drawn, " << all.size() - sweeps.size() << " of other bands left out\n";
  return 0;
}

}  // namespace talvor::files
