/*
 * Turns the receiver's sample lines into a trace and draws the level scale behind it. plotChunk
 * takes frequency and raw level from a line, records the points inside the band and joins
 * neighbours through frequencyX and levelY. Frequency 0 marks a sample outside the band.
 * state.lastPoint carries the end of one chunk to the next, so chunks must be plotted in order.
 */
#include "spectrum/plot.h"

#include <algorithm>

#include "radio/controls.h"
#include "radio/frequency_hz.h"
#include "radio/s_meter.h"
#include "radio/status_report.h"
#include "text/numbers.h"

namespace talvor {

namespace {

constexpr int kLevels = 15;

}  // namespace

double frequencyX(float frequency, float lower, float upper) {
  // Linear, without clamping: a frequency below lower falls left of kPlotLeft. The limits must
  // differ, as their difference is the divisor.
  return kPlotLeft + (kPlotRight - kPlotLeft) * (frequency - lower) / (upper - lower);
}

// Both branches give 132.5 at level 9, so the scale has no jump; level 15 ends at 0.125, near the
// top.
double levelY(double level) {
  if (level <= 9) return 320 - 187.5 * level / 9;
  return 132.5 - 22.0625 * (level - 9);
}

float SUNER(const SUnitTable& table, int raw) {
  return signalLevel(table, raw);
}

// Cycles 10, 13, 9, 12 and back to 10; another colour stays as it is.
void DELCOL(int& colour) {
  switch (colour) {
    case 10:
      colour = 13;
      break;
    case 13:
      colour = 9;
      break;
    case 9:
      colour = 12;
      break;
    case 12:
      colour = 10;
      break;
    default:
      break;
  }
}

void HORZLINS(Console& console) {
  for (int level = 1; level <= kLevels; ++level) {
    // The labels written below belong to the odd levels, whose lines start at 25.
    const int left = level % 2 == 1 ? 25 : kPlotLeft;
    const double y = levelY(level);
    console.drawLine(left, y, kPlotRight, y, kScaleColour);
  }
  static const struct {
    int row;
    const char* label;
  } kLabels[] = {{1, "+60"},  {3, "+40"},  {6, "+20"},  {9, " S9"},
                 {11, " S7"}, {14, " S5"}, {17, " S3"}, {19, " S1"}};
  for (const auto& label : kLabels) console.printAt(label.row, 1, label.label);
}

float sampleFrequency(const std::string& line) {
  return textToNumber(line.substr(0, 9));
}

int sampleRaw(const std::string& line) {
  // The raw level is two hex digits at positions 10 and 11; a shorter line counts as 0.
  return line.size() >= 12 ? HEXDEC(line.substr(10, 2)) : 0;
}

float sampleInBand(const Program& program, const std::string& line) {
  const float frequency = sampleFrequency(line);
  // A sample is printed to 10 Hz and the limits are rounded to it.
  const float tolerance = program.radio.units == "K" ? 0.02f : 0.00002f;
  if (frequency < program.scan.lowerLimit - tolerance) return 0;
  if (frequency > program.scan.upperLimit + tolerance) return 0;
  return frequency;
}

int highestSampleLine(const Program& program, const SpectrumState& state, float& highest) {
  const int count = static_cast<int>(state.samples.size());
  highest = -1;
  int highestLine = 1;
  for (int i = std::max(1, count - 10); i <= count; ++i) {
    float f = sampleInBand(program, state.samples[static_cast<std::size_t>(i - 1)]);
    RNDFREQ(program.radio.units, f);
    if (f > highest) {
      highest = f;
      highestLine = i;
    }
  }
  return highestLine;
}

void plotChunk(Program& program, SpectrumState& state, int last, bool firstChunk) {
  const float lower = program.scan.lowerLimit;
  const float upper = program.scan.upperLimit;
  PlotPoint previous = state.lastPoint;
  const int count = std::min(last, static_cast<int>(state.samples.size()));
  for (int i = 1; i <= count; ++i) {
    if (i == 1 && !firstChunk) continue;
    const std::string& line = state.samples[static_cast<std::size_t>(i - 1)];
    const int raw = sampleRaw(line);
    const PlotPoint point{sampleInBand(program, line), SUNER(program.sUnits, raw)};
    if (point.frequency > 0) {
      state.sweep.push_back({point.frequency, raw, point.level,
                             frequencyHzOfDigits(line.substr(0, 9), program.radio.units == "K")});
      state.plotted.push_back(point.frequency);
    }
    // A sweep's first point has no partner, and an out-of-band point is not joined to the next. If
    // the current point is the one out of band, its 0 lies left of x1 and nothing is drawn.
    if (!(i == 1 && firstChunk) && previous.frequency > 0) {
      const double x1 = frequencyX(previous.frequency, lower, upper);
      const double x2 = frequencyX(point.frequency, lower, upper);
      // A point left of the previous one belongs to a scan that restarted at limit A.
      if (x2 >= x1)
        program.console.drawLine(x1, levelY(previous.level), x2, levelY(point.level),
                                 state.traceColour);
    }
    previous = point;
  }
  state.lastPoint = previous;
}

}  // namespace talvor
