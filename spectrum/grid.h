// The frequency grid of the spectrum display: grid lines every minor step from the lower
// limit, labels at the major steps, the first line and the last, none closer than 9 columns.
#pragma once

#include <string>
#include <vector>

#include "state/program.h"

namespace talvor {

struct GridLine {
  float frequency = 0;
  int x = 0;
  bool labelled = false;  // the tick under the line is drawn
  bool written = false;   // the label text is written at row 20
  int column = 0;
  std::string label;
};

struct FrequencyGrid {
  float major = 0;
  float minor = 0;
  std::vector<GridLine> lines;
};

// The grid for the band, without drawing it.
FrequencyGrid frequencyGrid(float upper, float lower, const std::string& units);
// Draws the grid and its labels; `unitsLabel` becomes "k" or "M".
void VERTLINS(Program& program, float upper, float lower, const std::string& units,
              std::string& unitsLabel);
// One grid label: the last 8 characters of the frequency's display text.
void FREQTICK(float frequency, const std::string& units, std::string& unitsLabel,
              std::string& text);

}  // namespace talvor
