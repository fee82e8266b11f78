// The scan log: a row in DIR/scanlog-YYYYMMDD.csv for every entry a program-driven scan dwells
// on and every stop of the receiver's own scan, written as the dwell ends. Nothing is kept when
// no folder was given.
#pragma once

#include <string>

#include "state/program.h"
#include "text/utc_time.h"

namespace talvor {

inline constexpr const char* kScanLogHeader =
    "time_utc,scan,frequency_hz,name,mode,s_level,raw,dwell_s";

// The scans as the log names them.
inline constexpr const char* kLogScanAB = "ab";
inline constexpr const char* kLogScanFreq = "freq";
inline constexpr const char* kLogScanList = "list";
inline constexpr const char* kLogScanReceiver = "receiver";

// A dwell that began at elapsed time `startElapsed` on `frequencyText` (in `units`, "K" or
// "M"). One still open is written first. Its S-meter readings are those after the count
// `readingsSince` (StatusReport::signalReadings), by default those from now on.
void beginScanDwell(Program& program, const char* scan, const std::string& frequencyText,
                    const std::string& units, const std::string& name, const std::string& mode,
                    double startElapsed, long readingsSince = -1);
// Writes the open dwell, with the last S-meter reading taken since it began; nothing when none
// is open.
void endScanDwell(Program& program);

// One row, line end included; `sLevel` and `raw` are "" when the dwell took no reading.
std::string scanLogRow(const ScanDwell& dwell, const UtcDayTime& start, const std::string& sLevel,
                       const std::string& raw, double seconds);

}  // namespace talvor
