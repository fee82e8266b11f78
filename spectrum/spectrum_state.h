// The state of one visit of the spectrum display. The band limits and the resolution letter
// live in the program's ScanSettings and the units in its FrequencyUnits; everything here is
// cleared when the display is entered.
#pragma once

#include <string>
#include <vector>

namespace talvor {

struct PlotPoint {
  float frequency = 0;
  float level = 0;
};

// One plotted point of a sweep, as the sweep record keeps it.
struct SweepSample {
  float frequency = 0;
  int raw = 0;
  float level = 0;
  long long frequencyHz = -1;  // read exactly from the sample's digits; -1 when not known
};

struct SpectrumState {
  std::string unitsLabel = "M";  // "M" for units M, "k" for units K
  float slewStep = 0;            // pointer step in the current units; the sign is the direction
  float pointerFrequency = 0;
  float currentFrequency = 0;  // the receiver's frequency as last reported
  int traceColour = 0;
  int scansWanted = 0;  // 0 for a single scan
  int scanCounter = 0;
  bool setUp = false;     // once the form has been completed
  bool keepPlot = false;  // the next scan is drawn over the old plot
  bool gridDrawn = false;
  bool keyHelp = true;  // rows 26 to 28 need no blanking before the scan line
  std::string lastCommand;
  int wantedIndex = 0;      // resolution index the form asked for: 0 medium, 1 coarse, 2 fine
  int resolutionIndex = 0;  // the receiver's scan step class as last measured
  float step = 0;           // the measured scan step, 0 until measured
  float broadcastStep = 0;
  bool corrected = false;      // the resolution was checked against the wanted one this visit
  bool recordStopped = false;  // a sweep could not be recorded: no more are, this visit
  std::string recordMessage;   // why, shown once the pointer mode has drawn its key help

  // The scan series in progress.
  float start = 0;
  float pointStep = 0;
  int pointCount = 0;
  std::vector<std::string> samples;  // the sample lines of one chunk
  PlotPoint lastPoint;               // the last plotted point of the previous chunk
  std::vector<SweepSample> sweep;    // the points of the sweep in progress, for the record
  std::vector<float> plotted;        // the frequencies of every point on the plot shown
  double sweepStartTime = 0;         // PC time of day the sweep began
  long sweepStartDay = 0;            // and its day (days since 1970-01-01)

  // Pointer and status lines.
  bool pointerDrawn = false;
  std::string nameText;

  // Pointer mode.
  std::string lastKey;
  double quietMark = 0;
  double refreshMark = 0;
  double clockMark = 0;
  double homeMark = 0;
  int homeCycle = 0;
};

}  // namespace talvor
