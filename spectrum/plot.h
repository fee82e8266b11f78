// The plot of the spectrum display: the signal and frequency axes, the S-meter scale, the
// trace colours and the drawing of a chunk of sample lines.
#pragma once

#include <string>
#include <vector>

#include "spectrum/spectrum_state.h"
#include "state/program.h"

namespace talvor {

inline constexpr int kPlotLeft = 30;
inline constexpr int kPlotRight = 639;
inline constexpr int kScaleColour = 8;
inline constexpr int kFirstTraceColour = 10;

// `frequency` within lower ... upper.
inline float limitToBand(float frequency, float lower, float upper) {
  return frequency < lower ? lower : (frequency > upper ? upper : frequency);
}

// x of a frequency: the lower limit at 30, the upper at 639.
double frequencyX(float frequency, float lower, float upper);
// y of a signal level: S0 at 320, S9 at 132.5, then 10 dB a unit up to S9+60 at 0.125.
double levelY(double level);

// Raw receiver value to signal level 0-15 through the table, interpolated between rows.
float SUNER(const SUnitTable& table, int raw);
// The next trace colour: 10, 13, 9, 12, 10; any other stays.
void DELCOL(int& colour);
// The S-meter scale lines and their labels.
void HORZLINS(Console& console);

// A sample line's frequency (its first 9 characters) and raw level (characters 11 and 12).
float sampleFrequency(const std::string& line);
int sampleRaw(const std::string& line);
// A sample line's frequency when it lies within the band being swept (lower to upper, in the
// present units), else 0, as for a line that is no sample: the receiver cannot have sent it.
float sampleInBand(const Program& program, const std::string& line);
// The line (from 1) of the highest frequency in the band among the chunk's last 11 lines, and
// that frequency rounded (-1 when none is in the band; the line is then 1).
int highestSampleLine(const Program& program, const SpectrumState& state, float& highest);

// Plots lines 1 to `last` of the chunk in `state.samples`; `firstChunk` draws from line 1,
// later chunks skip it (it repeats the previous chunk's last point) and join to
// `state.lastPoint`. Each plotted point is added to `state.sweep`.
void plotChunk(Program& program, SpectrumState& state, int last, bool firstChunk);

}  // namespace talvor
