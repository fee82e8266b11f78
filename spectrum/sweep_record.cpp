/*
 * Turns the points of a completed sweep into csv rows and the screen's frame into a png, both
 * dated in UTC. noteSweepStart has to run before the sweep, because it empties the points and
 * takes the start time that recordSweep later puts on every row. A failed append stops the record
 * through a flag in SpectrumState, while a failed picture only shows a message.
 */
#include "spectrum/sweep_record.h"

#include <cmath>
#include <cstdio>

#include "platform/file_store.h"
#include "platform/png_writer.h"
#include "state/program.h"
#include "text/utc_time.h"

namespace talvor {

namespace {

// The PC clock's day and time of day as UTC, by the configured clock basis.
UtcDayTime utcOf(const Program& program, long day, double timeOfDay) {
  const bool local = pcClockIsLocal(program.options.clockBasis);
  return utcDayTime(day, timeOfDay, local ? program.options.utcOffsetHours * 3600.0 : 0);
}

}  // namespace

std::string sweepRows(const SpectrumState& state, const std::string& units,
                      const std::string& timeUtc) {
  const double hertzPerUnit = units == "M" ? 1e6 : 1e3;
  std::string rows;
  for (const SweepSample& sample : state.sweep) {
    // Without a frequency in whole hertz, the float one is rounded to 10 Hz, which hides its
    // error: 560.1 kHz held as 560.09998 gives 560100.
    const long long hertz = sample.frequencyHz >= 0
                                ? sample.frequencyHz
                                : std::llround(sample.frequency * hertzPerUnit / 10.0) * 10;
    const double level = sample.level;
    // S9 is the zero point: level 5 gives -24 and level 11 gives 20.
    const double db = level <= 9 ? (level - 9) * 6 : (level - 9) * 10;
    char row[128];
    std::snprintf(row, sizeof row, "%s,%lld,%d,%.2f,%.1f\n", timeUtc.c_str(), hertz, sample.raw,
                  level, db);
    rows += row;
  }
  return rows;
}

void noteSweepStart(Program& program, SpectrumState& state) {
  state.sweep.clear();
  state.sweepStartTime = program.machine.clock.timeOfDay();
  state.sweepStartDay = program.machine.clock.dayNumber();
}

void recordSweep(Program& program, SpectrumState& state) {
  const std::string& directory = program.sweeps.directory;
  if (directory.empty() || state.sweep.empty() || state.recordStopped) return;
  const UtcDayTime start = utcOf(program, state.sweepStartDay, state.sweepStartTime);
  const std::string time = isoUtc(start);
  // The date is that of the sweep's start, so a sweep that runs past midnight UTC goes into the
  // earlier day's file.
  const std::string path = directory + "/sweeps-" + compactDate(start.day) + ".csv";
  // A sweep is in the file whole or not at all.
  bool diskFull = false;
  if (appendRecordRows(program.machine.files, path, kSweepHeader,
                       sweepRows(state, program.radio.units, time), diskFull))
    return;
  // While this flag is set, later calls return at the top and do not try the file again.
  state.recordStopped = true;
  state.recordMessage =
      diskFull ? "SWEEP RECORD STOPPED- DISK FULL" : "CANNOT WRITE THE SWEEP RECORD";
}

void recordScreen(Program& program) {
  const std::string& directory = program.sweeps.directory;
  if (directory.empty()) return;
  Clock& clock = program.machine.clock;
  const UtcDayTime now = utcOf(program, clock.dayNumber(), clock.timeOfDay());
  const std::string name =
      directory + "/spectrum-" + compactDate(now.day) + "-" + compactTime(now.seconds) + ".png";
  std::string png, error;
  // A failed encoding never reaches replace, so a file already under that name is not touched.
  if (!encodePng(program.machine.frame, png, error) || !program.machine.files.replace(name, png))
    program.console.printAt(21, 12, "CANNOT WRITE THE SWEEP PICTURE");
}

}  // namespace talvor
