/*
 * Moves the pointer over the S-meter scale, tuning the receiver on the way unless the key is "F",
 * and leaves the frequency in `state.pointerFrequency`.
 */
#include "spectrum/pointer.h"

#include <algorithm>

#include "radio/controls.h"
#include "scan/scan_routines.h"
#include "spectrum/plot.h"
#include "text/numbers.h"

namespace talvor {

namespace {
constexpr int kLevels = 15;
constexpr int kPointerColour = 15;
}  // namespace

void POINTER(Program& program, SpectrumState& state, int show, const std::string& key,
             float& frequency, int row, int column) {
  Console& console = program.console;
  const float lower = program.scan.lowerLimit;
  const float upper = program.scan.upperLimit;
  if (state.pointerDrawn) {
    // Redrawing the scale lines at full width covers the old dashes wherever they stood, so no old
    // x is kept.
    for (int level = 1; level <= kLevels; ++level) {
      const double y = levelY(level);
      console.drawLine(kPlotLeft, y, kPlotRight, y, kScaleColour);
    }
  }
  state.pointerDrawn = true;
  float position = 0;
  if (key != "F") {
    // The step's sign gives the direction; in a band of 5 to 10, 9.8 plus 0.5 stops at 10.
    frequency = limitToBand(frequency + state.slewStep, lower, upper);
    RNDFREQ(program.radio.units, frequency);
    FRQABOUT(program, numberToText(frequency), program.radio.units, state.unitsLabel, show, row,
             column);
    position = frequency;
  } else {
    position = limitToBand(frequency, lower, upper);
  }
  if (upper > lower) {
    const int x = roundToInt(frequencyX(position, lower, upper));
    for (int level = 1; level <= kLevels; ++level) {
      const double y = levelY(level);
      // Clipped to the plot (30 to 31 at x = 30), since the erasing lines reach no further.
      console.drawLine(std::max(x - 1, kPlotLeft), y, std::min(x + 1, kPlotRight), y,
                       kPointerColour);
    }
  }
  state.pointerFrequency = frequency;
}

}  // namespace talvor
