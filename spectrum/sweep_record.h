// The sweep record: every completed sweep appended to DIR/sweeps-YYYYMMDD.csv and the screen
// after each series written as DIR/spectrum-YYYYMMDD-HHMMSS.png. Nothing is written when no
// folder was given.
#pragma once

#include <string>

#include "spectrum/spectrum_state.h"
#include "state/program.h"
#include "text/utc_time.h"  // calendarDate, which the record's callers use

namespace talvor {

inline constexpr const char* kSweepHeader = "time_utc,frequency_hz,raw,s_level,db_over_s9";

// Notes when a sweep begins and forgets the points of the previous one.
void noteSweepStart(Program& program, SpectrumState& state);
// Appends the points of the sweep just completed, all in one write.
void recordSweep(Program& program, SpectrumState& state);
// Writes the screen as a png, atomically.
void recordScreen(Program& program);

// The csv rows of a sweep: time as ISO 8601 UTC, frequency in Hz, raw level, S level and dB
// relative to S9 (6 dB a unit below S9, 10 dB a unit above).
std::string sweepRows(const SpectrumState& state, const std::string& units,
                      const std::string& timeUtc);

}  // namespace talvor
