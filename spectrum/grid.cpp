/*
 * Works out where the vertical frequency lines and their labels go, then draws them. frequencyGrid
 * holds the calculation and touches no screen; VERTLINS draws its result. findScale picks round
 * major and minor steps in a scaled-up range, and frequencyGrid divides them back and walks the
 * band one minor step at a time. Each new position is rounded with RNDFREQ, so that float error
 * does not build up along the band.
 */
#include "spectrum/grid.h"

#include <algorithm>
#include <cmath>

#include "radio/controls.h"
#include "spectrum/plot.h"
#include "text/numbers.h"

namespace talvor {

namespace {

constexpr int kLabelRow = 20;
constexpr int kLabelSpacing = 9;

float rounded(const std::string& units, float frequency) {
  RNDFREQ(units, frequency);
  return frequency;
}

int gridX(float frequency, float lower, float upper) {
  return roundToInt(frequencyX(frequency, lower, upper));
}

int labelColumn(int x) {
  // Pixel 320 gives column 37, three left of the middle. The upper clamp of 73 lets an
  // eight-character label end at column 80.
  return std::clamp(static_cast<int>(std::floor(x * 80.0 / 639.0)) - 3, 1, 73);
}

bool isMajor(float frequency, float major) {
  const double ratio = static_cast<double>(frequency) / major;
  // Float steps seldom divide exactly, so a ratio within 0.05 of a whole number counts.
  return std::fabs(ratio - std::round(ratio)) <= 0.05;
}

// The major and minor steps, before they are taken back to the band's units.
void findScale(float span, float& major, float& minor, float& mult) {
  // Needs a positive span, or the while loop would not end; frequencyGrid checks that first. A
  // span of 500 divided by 6 scales up to 8333 with mult 100, so major is 10000 and minor 2000,
  // which are steps of 100 and 20.
  major = 0;
  mult = 1;
  for (int n = 6; n >= 2; --n) {
    float v = span / static_cast<float>(n);
    while (v < 3333) {
      v *= 10;
      mult *= 10;
    }
    if (v >= 6667 && v <= 13333) {
      major = 10000;
      break;
    }
    if (v >= 3333 && v < 6667) {
      major = 5000;
      break;
    }
    mult = 1;
  }
  // No division fits (a span that is not a positive number): one label a line.
  if (major == 0) major = 10000;
  // Too few major lines halve the step: a span of 130 gives major 5000 and a ratio of 2.6, rounded
  // to 3, so 2500 is used.
  if (major == 10000 && roundToInt(span * mult / 10000) <= 3) {
    major = 5000;
  } else if (major == 5000 && roundToInt(span * mult / 5000) <= 3) {
    major = 2500;
  }
  minor = span * mult / 20;
  if (major == 10000) {
    if (minor > 1500) {
      minor = 2000;
    } else if (minor > 750) {
      minor = 1000;
    }
  } else if (major == 5000) {
    if (minor > 750) minor = 1000;
  } else if (minor > 375) {
    minor = 500;
  }
  if (minor > 375 && minor <= 750) {
    minor = 500;
  } else if (minor < 375) {
    minor = 250;
  }
}

}  // namespace

void FREQTICK(float frequency, const std::string& units, std::string& unitsLabel,
              std::string& text) {
  std::string number = numberToText(frequency);
  std::string display;
  FRSDISP(units, number, display, unitsLabel);
  text = display.size() > 8 ? display.substr(display.size() - 8) : display;
}

FrequencyGrid frequencyGrid(float upper, float lower, const std::string& units) {
  FrequencyGrid grid;
  const float span = upper - lower;
  if (!(span > 0)) return grid;
  float major = 0, minor = 0, mult = 1;
  findScale(span, major, minor, mult);
  grid.major = rounded(units, major / mult);
  grid.minor = rounded(units, minor / mult);
  if (!(grid.minor > 0) || !(grid.major > 0)) return grid;

  // Starts one step early so rounding cannot skip a line: lower 7000 with minor 20 starts at 6980
  // and climbs to 7000.
  auto k = static_cast<long>(std::floor(lower / grid.minor)) - 1;
  float g0 = rounded(units, static_cast<float>(k) * grid.minor);
  while (g0 < lower) g0 = rounded(units, static_cast<float>(++k) * grid.minor);

  bool g0Labelled = true;
  for (float g = g0; g <= upper; g = rounded(units, g + grid.minor)) {
    if (!isMajor(g, grid.major)) continue;
    // The first major line wins over the band's first line when their labels would crowd at the
    // left edge.
    if (g != g0 && labelColumn(gridX(g, lower, upper)) <= 10) g0Labelled = false;
    break;
  }

  std::string unitsLabel;
  bool anyWritten = false;
  int lastColumn = 0;
  for (float g = g0; g <= upper; g = rounded(units, g + grid.minor)) {
    GridLine line;
    line.frequency = g;
    line.x = gridX(g, lower, upper);
    const bool majorLine = isMajor(g, grid.major);
    line.labelled = g + grid.minor > upper || (g == g0 && g0Labelled) || majorLine;
    if (line.labelled) {
      line.column = labelColumn(line.x);
      FREQTICK(g, units, unitsLabel, line.label);
      if (!anyWritten || line.column >= lastColumn + kLabelSpacing) {
        line.written = true;
        anyWritten = true;
      } else if (major == 0) {
        line.labelled = false;
      }
      // Moved on even when the label was not written, so spacing is measured from the last
      // labelled line.
      lastColumn = line.column;
    }
    grid.lines.push_back(line);
    // A grid of more lines than the screen has columns of pixels means a step lost to rounding.
    if (grid.lines.size() > 640) break;
  }
  return grid;
}

void VERTLINS(Program& program, float upper, float lower, const std::string& units,
              std::string& unitsLabel) {
  Console& console = program.console;
  const FrequencyGrid grid = frequencyGrid(upper, lower, units);
  unitsLabel = units == "K" ? "k" : units;
  for (const GridLine& line : grid.lines) {
    if (line.written) console.printAt(kLabelRow, line.column, line.label);
    console.drawLine(line.x, 299, line.x, 0, kScaleColour);
    // A label dropped for lack of room still gets its tick.
    if (line.labelled) console.drawLine(line.x, 305, line.x, 299, 7);
  }
}

}  // namespace talvor
