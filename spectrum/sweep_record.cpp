#include "spectrum/sweep_record.h"

#include <cmath>
#include <cstdio>

#include "platform/files.h"
#include "platform/png_writer.h"
#include "state/program.h"

namespace talvor {

namespace {

constexpr double kDay = 86400;

struct UtcMoment {
  long day = 0;
  int seconds = 0;  // since midnight
};

// The PC clock's day and time of day as UTC, by the configured clock basis.
UtcMoment utcOf(const Program& program, long day, double timeOfDay) {
  double t = timeOfDay;
  if (pcClockIsLocal(program.options.clockBasis)) t -= program.options.utcOffsetHours * 3600.0;
  while (t < 0) {
    t += kDay;
    --day;
  }
  while (t >= kDay) {
    t -= kDay;
    ++day;
  }
  return {day, static_cast<int>(std::floor(t))};
}

std::string compact(const std::string& isoDate) {
  std::string digits;
  for (char c : isoDate)
    if (c != '-') digits += c;
  return digits;
}

std::string clockText(int seconds, const char* format) {
  char text[16];
  std::snprintf(text, sizeof text, format, seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

}  // namespace

std::string calendarDate(long dayNumber) {
  // Days to the civil calendar (proleptic Gregorian), counted from 1970-01-01.
  const long z = dayNumber + 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const long d = doy - (153 * mp + 2) / 5 + 1;
  const long m = mp < 10 ? mp + 3 : mp - 9;
  const long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  char text[64];
  std::snprintf(text, sizeof text, "%04ld-%02ld-%02ld", y, m, d);
  return text;
}

std::string sweepRows(const SpectrumState& state, const std::string& units,
                      const std::string& timeUtc) {
  const double hertzPerUnit = units == "M" ? 1e6 : 1e3;
  std::string rows;
  for (const SweepSample& sample : state.sweep) {
    const long long hertz = sample.frequencyHz >= 0
                                ? sample.frequencyHz
                                : std::llround(sample.frequency * hertzPerUnit / 10.0) * 10;
    const double level = sample.level;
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
  const UtcMoment start = utcOf(program, state.sweepStartDay, state.sweepStartTime);
  const std::string date = calendarDate(start.day);
  const std::string time = date + "T" + clockText(start.seconds, "%02d:%02d:%02d") + "Z";
  const std::string path = directory + "/sweeps-" + compact(date) + ".csv";
  std::string text = fileSize(path) > 0 ? "" : std::string(kSweepHeader) + "\n";
  text += sweepRows(state, program.radio.units, time);
  // A sweep is in the file whole or not at all.
  bool diskFull = false;
  if (appendToFile(path, text, diskFull)) return;
  state.recordStopped = true;
  state.recordMessage =
      diskFull ? "SWEEP RECORD STOPPED- DISK FULL" : "CANNOT WRITE THE SWEEP RECORD";
}

void recordScreen(Program& program) {
  const std::string& directory = program.sweeps.directory;
  if (directory.empty()) return;
  Clock& clock = program.machine.clock;
  const UtcMoment now = utcOf(program, clock.dayNumber(), clock.timeOfDay());
  const std::string name = directory + "/spectrum-" + compact(calendarDate(now.day)) + "-" +
                           clockText(now.seconds, "%02d%02d%02d") + ".png";
  const std::string temporary = name + ".tmp";
  std::string error;
  if (!writePng(program.machine.frame, temporary, error) || !renameOver(temporary, name)) {
    removeFile(temporary);
    program.console.printAt(21, 12, "CANNOT WRITE THE SWEEP PICTURE");
  }
}

}  // namespace talvor
