/*
 * Times one dwell at a time and appends it to a daily CSV file when it ends. beginScanDwell closes
 * an open dwell and stores the new one in program.scanLog; endScanDwell adds the signal reading
 * and the duration, has scanLogRow format them and writes the row. A failed write sets a flag that
 * keeps later dwells from being opened.
 */
#include "scan/scan_log.h"

#include <cstdio>

#include "platform/file_store.h"
#include "radio/frequency_hz.h"
#include "radio/s_meter.h"

namespace talvor {

namespace {

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Text of spaces alone ends here; substr would throw if given npos as its start.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A field as csv readers expect it: quoted when it holds a comma, a quote or a line end.
std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    // A quote inside a quoted field is doubled, so 5"A becomes "5""A".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string scanLogRow(const ScanDwell& dwell, const UtcDayTime& start, const std::string& sLevel,
                       const std::string& raw, double seconds) {
  char length[32];
  std::snprintf(length, sizeof length, "%.1f", seconds < 0 ? 0.0 : seconds);
  return isoUtc(start) + "," + dwell.scan + "," + dwell.frequencyHz + "," + csvField(dwell.name) +
         "," + csvField(dwell.mode) + "," + sLevel + "," + raw + "," + length + "\n";
}

void beginScanDwell(Program& program, const char* scan, const std::string& frequencyText,
                    const std::string& units, const std::string& name, const std::string& mode,
                    double startElapsed, long readingsSince) {
  ScanLog& log = program.scanLog;
  if (log.directory.empty() || log.stopped) return;
  // The open dwell must be written before its fields are overwritten below.
  endScanDwell(program);
  Clock& clock = program.machine.clock;
  ScanDwell& dwell = log.dwell;
  dwell.scan = scan;
  const long long hertz = frequencyHzOfDigits(frequencyText, units == "K");
  // A negative result leaves the frequency field empty instead of logging a false number.
  dwell.frequencyHz = hertz >= 0 ? std::to_string(hertz) : std::string();
  dwell.name = trimmed(name);
  dwell.mode = trimmed(mode);
  dwell.startDay = clock.dayNumber();
  // The clock is read now and moved back to the start: at time of day 50000.0, with 0.8 s elapsed
  // since startElapsed, 49999.2 is stored.
  dwell.startTimeOfDay = clock.timeOfDay() - (clock.elapsed() - startElapsed);
  dwell.startElapsed = startElapsed;
  // A caller that passes a count taken before its report was parsed gets that report's own reading
  // counted in the dwell.
  dwell.readingsAtStart = readingsSince >= 0 ? readingsSince : program.report.signalReadings;
  log.dwelling = true;
}

void endScanDwell(Program& program) {
  ScanLog& log = program.scanLog;
  if (!log.dwelling) return;
  // Cleared before the write, so a failed row is not tried again by the next call.
  log.dwelling = false;
  const ScanDwell& dwell = log.dwell;
  const RuntimeOptions& options = program.options;
  const double shift = pcClockIsLocal(options.clockBasis) ? options.utcOffsetHours * 3600.0 : 0;
  const UtcDayTime start = utcDayTime(dwell.startDay, dwell.startTimeOfDay, shift);
  std::string sLevel;
  std::string raw;
  // An unchanged count means no reading came during the dwell, and both fields stay empty rather
  // than repeat an older value.
  if (program.report.signalReadings != dwell.readingsAtStart) {
    const int value = program.report.lastRawSignal;
    char level[32];
    std::snprintf(level, sizeof level, "%.2f", signalLevel(program.sUnits, value));
    sLevel = level;
    raw = std::to_string(value);
  }
  const double seconds = program.machine.clock.elapsed() - dwell.startElapsed;
  // The start names the file, so a dwell that runs past midnight goes into the file of the day it
  // began.
  const std::string path = log.directory + "/scanlog-" + compactDate(start.day) + ".csv";
  // Through the program's file store, as every other record: a fault of the disk reaches it.
  FileStore& files = program.machine.files;
  bool diskFull = false;
  if (appendRecordRows(files, path, kScanLogHeader, scanLogRow(dwell, start, sLevel, raw, seconds),
                       diskFull))
    return;
  // As the sweep record does: one message, and the scan goes on without its log.
  log.stopped = true;
  program.console.printAt(21, 12,
                          diskFull ? "SCAN LOG STOPPED- DISK FULL" : "CANNOT WRITE THE SCAN LOG");
}

}  // namespace talvor
