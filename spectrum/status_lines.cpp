/*
 * Keeps rows 22 to 24 of the spectrum display in step with the receiver. REFSPC stops any sweep,
 * asks until a valid report arrives, has DISPSPEC decode and print it, then requests the level
 * stream again. The frequency goes from the report text into `state.currentFrequency`, and RADXER
 * carries it to the pointer frequency. The remaining routines print or blank single fields at
 * fixed columns, so each text must cover what stood there before.
 */
#include "spectrum/status_lines.h"

#include <algorithm>
#include <cmath>

#include "display/window_title.h"
#include "radio/controls.h"
#include "radio/receiver_commands.h"
#include "radio/status_report.h"
#include "screen/status_refresh.h"
#include "spectrum/plot.h"
#include "spectrum/pointer.h"
#include "text/numbers.h"

namespace talvor {

namespace {

constexpr int kLevels = 15;

// Rows count from 1; row 0 stands for a level of 0 below the table, so the first entry has a lower
// neighbour too.
float rawOf(const SUnitTable& table, int row) {
  return row == 0 ? 0.0f : table[static_cast<std::size_t>(row - 1)].raw;
}

std::string labelOf(const SUnitTable& table, int row) {
  return row == 0 ? "" : table[static_cast<std::size_t>(row - 1)].label;
}

// Each name is six characters wide, blanks included, so a new one fully covers the old.
std::string resolutionName(const std::string& letter) {
  if (letter == "F") return " FINE ";
  if (letter == "M") return "MEDIUM";
  if (letter == "C") return "COARSE";
  return "      ";
}

std::string lastEight(const std::string& text) {
  return text.size() > 8 ? text.substr(text.size() - 8) : text;
}

}  // namespace

// Returns on Esc or when the pause runs out. Row 28 is left blank, so a caller that had key help
// there must draw it again.
void waitForEscape(Program& program, const std::string& message) {
  Console& console = program.console;
  Clock& clock = program.machine.clock;
  console.blankRow(28);
  console.printAt(28, 12, message);
  const double until = clock.elapsed() + kGiveUpPause;
  for (;;) {
    bool escape = false;
    // Empties the key queue on each pass; keys other than Esc are dropped.
    for (std::string key = console.pollKey(); !key.empty(); key = console.pollKey())
      if (keys::isPlain(key, keys::kEsc)) escape = true;
    const double remaining = until - clock.elapsed();
    if (escape || remaining <= 1e-9) break;
    clock.wait(remaining);
  }
  console.blankRow(28);
}

bool REFSPC(Program& program, SpectrumState& state, int follow) {
  StatusReport& report = program.report;
  SerialLink& link = program.link;
  Clock& clock = program.machine.clock;
  // A receiver still scanning sends sample lines, and then never a clean report.
  stopScan(link);
  // Without this the previous report would pass as the answer to the new request.
  report.window.clear();
  report.valid = false;
  // Taken now because DISPSPEC overwrites `currentFrequency`.
  const float before = state.currentFrequency;
  const double start = clock.elapsed();
  for (;;) {
    if (link.dataWaiting()) link.GETDATA(report.window, report.lastByteTime);
    if (isValidReport(report.window)) break;
    // A device that has gone cannot answer: the lines keep their last values at once, and
    // its own message says why.
    if (link.disconnected()) {
      // The window gets its last good report back, but `report.valid` stays false.
      report.window = report.lastValidWindow;
      return false;
    }
    // Sample lines that keep coming, or no receiver at all, would hold the screen for ever.
    if (clock.elapsed() - start >= kSpectrumReportLimit) {
      report.window = report.lastValidWindow;
      waitForEscape(program, kNoResponseMessage);
      return false;
    }
    requestReport(link);
  }
  report.valid = true;
  DISPSPEC(program, state);
  report.lastValidWindow = report.window;
  if (state.currentFrequency != before && follow == 1) {
    // The mark makes POINTER redraw the scale lines first, and "F" moves the pointer without
    // tuning the receiver again.
    state.pointerDrawn = true;
    POINTER(program, state, 0, "F", state.currentFrequency, 22, 12);
  }
  requestLevelStream(link);
  link.SSLEEP(kSettingSettle);
  return true;
}

void DISPSPEC(Program& program, SpectrumState& state) {
  decodeReport(program.decodeTable, program.report, program.radio);
  showFrequencyInTitle(program);
  Console& console = program.console;
  const RadioState& radio = program.radio;
  const StatusReport& report = program.report;
  const std::string& window = report.window;
  const std::string unitsLabel = radio.units == "K" ? "k" : radio.units;
  const std::string frequencyText = reportCharacters(window, 13, 8);
  console.printAt(22, 13, frequencyText + " " + unitsLabel + "Hz");
  console.printAt(22, 40, resolutionName(program.scan.resolutionLetter));
  console.moveCursor(22, 52);
  console.printFormatted("\\  \\", report.syncText);
  console.printLine();
  state.nameText = reportCharacters(window, 26, 7);
  console.printAt(23, 13, state.nameText);
  console.printAt(23, 40, "BW " + radio.bandwidth);
  console.moveCursor(23, 52);
  console.printFormatted("\\  \\", radio.mode);
  console.printLine();
  console.printAt(24, 13, "ANT " + radio.antenna);
  console.printAt(24, 23, radio.gain);
  console.moveCursor(24, 31);
  console.printFormatted("\\   \\", report.notchText);
  console.printLine();
  console.printAt(24, 40, "AGC " + radio.agc);
  console.printAt(24, 52, "NB " + radio.noiseBlanker);
  float frequency = textToNumber(frequencyText);
  // Rounded as tuned frequencies are, because REFSPC compares old and new values exactly.
  RNDFREQ(radio.units, frequency);
  state.currentFrequency = frequency;
}

// Finds the first row not below the value, then takes the nearer of it and the row before. Between
// rows of, say, 40 and 50, a raw 44 takes the lower and 45, the midpoint, the upper. The rows must
// rise in raw value. Rows 1 to 9 read as S units, 10 to 15 as "+" labels, and a value above the
// last row gives "+60".
std::string sReadingText(const SUnitTable& table, int raw) {
  const auto value = static_cast<float>(raw);
  int i = 1;
  while (i < kLevels && rawOf(table, i) < value) ++i;
  int row = i;
  if (rawOf(table, i) != value) {
    if (value > rawOf(table, kLevels)) return "+60";
    const float below = rawOf(table, i - 1);
    if (rawOf(table, i) - value > (rawOf(table, i) - below) / 2) row = i - 1;
  }
  return row <= 9 ? " S" + labelOf(table, row) : "+" + labelOf(table, row);
}

std::string SUNSPC(Program& program, const std::string& hexText) {
  std::string text = sReadingText(program.sUnits, HEXDEC(hexText));
  // Padded to three characters so that a short reading wipes a longer one.
  if (text.size() < 3) text.resize(3, ' ');
  program.console.printAt(22, 1, text);
  return text;
}

// Blanks the station name and the S reading together, as both belong to the frequency being left.
// An empty name means they are already blank, so repeated slews print nothing here.
void NAMEBLK(Console& console, SpectrumState& state) {
  if (state.nameText.empty()) return;
  state.nameText.clear();
  console.printAt(22, 1, "   ");
  console.printAt(23, 13, std::string(7, ' '));
}

void writeSlewLabels(Console& console) {
  console.printAt(22, 62, "SLEW  ");
  console.printAt(23, 62, "LOWER ");
  console.printAt(24, 62, "UPPER ");
}

void PRNTSLST(Program& program, SpectrumState& state) {
  const std::string& units = program.radio.units;
  // The step's sign is only its direction, so its size is shown.
  const float values[] = {std::fabs(state.slewStep), program.scan.lowerLimit,
                          program.scan.upperLimit};
  for (int i = 0; i < 3; ++i) {
    std::string number = numberToText(values[i]);
    std::string display;
    FRSDISP(units, number, display, state.unitsLabel);
    program.console.printAt(22 + i, 68, lastEight(display) + " " + state.unitsLabel + "Hz");
  }
}

// Follows the receiver but stays in the band: with limits 5 and 10, a receiver at 12 puts the
// pointer at 10. This changes only the number; POINTER does the drawing.
void RADXER(float frequency, float& pointerFrequency, float lower, float upper) {
  if (frequency != pointerFrequency) pointerFrequency = limitToBand(frequency, lower, upper);
}

}  // namespace talvor
