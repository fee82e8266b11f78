/*
 * Asks for the spectrum's scan settings field by field, writes accepted answers straight into the
 * program and display state, and then redraws or keeps the plot. Each field goes through ask,
 * which repeats until its accept callback returns an empty message. Units come first because the
 * later prompts, ranges and rounding depend on them. As the answers take effect at once, SPCDATA
 * copies the old values beforehand, to undo them on Q and to tell on Y whether the band changed.
 * setUnits is called only after Y.
 */
#include "spectrum/form.h"

#include <cctype>
#include <cmath>

#include "radio/controls.h"
#include "radio/receiver_commands.h"
#include "scan/scan_data_form.h"
#include "spectrum/grid.h"
#include "spectrum/status_lines.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

constexpr int kMessageRow = 28;
constexpr int kValueColumn = 15;
// The bracketed value takes columns 15 to 25: two parentheses round a nine-character field. The
// prompt starts right after it.
constexpr int kPromptColumn = 26;

void showValue(Console& console, int row, const std::string& value) {
  console.moveCursor(row, kValueColumn);
  console.printText("(");
  console.printFormatted("\\       \\", value);
  console.printText(")");
}

// Asks the question on `row` with the value `shownValue` gives, until `accept` takes the answer
// (an empty answer is the value shown); `accept` returns the message of a refused answer or "".
// The accepted value is shown in the same way.
template <typename Shown, typename Accept>
void ask(Console& console, int row, const std::string& prompt, Shown shownValue, Accept accept) {
  for (;;) {
    const std::string shown = shownValue();
    showValue(console, row, shown);
    // The answer before a refused one goes with it.
    const int end = kPromptColumn + static_cast<int>(prompt.size());
    if (end < 80) console.printAt(row, end, std::string(static_cast<std::size_t>(80 - end), ' '));
    console.moveCursor(row, kPromptColumn);
    std::string answer = upperCased(console.promptLine(prompt));
    // The default passes through accept like typed text, so a stored value outside the range is
    // refused too.
    if (answer.empty()) answer = shown;
    const std::string message = accept(answer);
    if (message.empty()) {
      // Asks shownValue again, because accept may have rounded the answer before storing it.
      showValue(console, row, shownValue());
      console.blankRow(kMessageRow);
      return;
    }
    console.printAt(kMessageRow, kValueColumn, message);
  }
}

// Zero stands for a limit not yet set; it is shown empty so that 0 is not offered as a default.
std::string frequencyShown(float value) {
  return value == 0 ? "" : numberToText(value);
}

// The values before the form, in the units of that time. Units and numbers must be restored
// together, or the numbers would be off by a factor of 1000.
struct Remembered {
  std::string units;
  float lower, upper, pointer, slew;
  std::string letter;
};

}  // namespace

std::string SPCDATA(Program& program, SpectrumState& state) {
  Console& console = program.console;
  ScanSettings& scan = program.scan;
  std::string& units = program.radio.units;
  console.blankRow(21);
  console.CLR22END();
  console.printAt(21, 19, "         SPECTRUM SCAN DATA");

  // Runs before the copy is taken, so Q goes back to the corrected limits, not the ones found on
  // entry.
  correctScanLimits(scan, units);
  const Remembered before{units,           scan.lowerLimit,
                          scan.upperLimit, state.pointerFrequency,
                          state.slewStep,  scan.resolutionLetter};
  // Lives outside the loop, so after N the form offers the count just typed.
  int scans = 0;

  for (;;) {
    ask(
        console, 22, "FREQUENCY UNITS- K<Hz> OR M<Hz>:         ", [&] { return units; },
        [&](const std::string& answer) -> std::string {
          if (answer != "K" && answer != "M") return "FREQUENCY UNITS MUST BE K OR M- TRY AGAIN";
          // Only a real change converts, and it must come before units is overwritten. From M to K
          // a limit of 7.1 becomes 7100.
          if (answer != units) {
            const auto convert = [&](float& value) {
              value = answer == "K" ? value * 1000.0f : value / 1000.0f;
            };
            convert(scan.lowerLimit);
            convert(scan.upperLimit);
            convert(state.pointerFrequency);
            convert(state.slewStep);
          }
          units = answer;
          // An unset slew step starts at 5 kHz, written as 0.005 in MHz.
          if (state.slewStep == 0) state.slewStep = units == "K" ? 5.0f : 0.005f;
          return "";
        });
    // Worked out anew on each pass, since the units may change after N.
    const bool mhz = units == "M";
    const std::string unitText = mhz ? "(MHz)" : "(kHz)";
    const auto frequencyAnswer = [&](const std::string& answer) {
      float value = textToNumber(answer);
      RNDFREQ(units, value);
      return value;
    };
    ask(
        console, 23, "LOWER SCAN LIMIT " + unitText + ":                  ",
        [&] { return frequencyShown(scan.lowerLimit); },
        [&](const std::string& answer) -> std::string {
          const float value = frequencyAnswer(answer);
          // Stops just short of 30 MHz so that an upper limit still fits: 29.999 leaves exactly
          // 30.0.
          const bool inRange =
              mhz ? value >= 0.1f && value <= 29.999f : value >= 100 && value <= 29999;
          if (!inRange)
            return mhz ? "FREQUENCY MUST BE BETWEEN 0.1 AND 29.999- TRY AGAIN    "
                       : "FREQUENCY MUST BE BETWEEN 100 AND 29999- TRY AGAIN     ";
          scan.lowerLimit = value;
          return "";
        });
    ask(
        console, 24, "UPPER SCAN LIMIT " + unitText + ":                  ",
        [&] { return frequencyShown(scan.upperLimit); },
        [&](const std::string& answer) -> std::string {
          const float value = frequencyAnswer(answer);
          const bool inRange =
              mhz ? value >= 0.101f && value <= 30.0f : value >= 101 && value <= 30000;
          if (!inRange)
            return mhz ? "FREQUENCY MUST BE BETWEEN 0.101 AND 30.0- TRY AGAIN    "
                       : "FREQUENCY MUST BE BETWEEN 101 AND 30000- TRY AGAIN     ";
          float difference = value - scan.lowerLimit;
          // Subtracting floats can leave a gap of 0.001 a hair too small, so the gap is rounded
          // before it is compared with the minimum.
          if (difference > 0) RNDFREQ(units, difference);
          if (difference < (mhz ? 0.001f : 1.0f))
            return mhz ? "FREQUENCY MUST BE >= LOWER LIMIT+.001- TRY AGAIN       "
                       : "FREQUENCY MUST BE >= LOWER LIMIT+1.00- TRY AGAIN       ";
          scan.upperLimit = value;
          return "";
        });
    ask(
        console, 25,
        "SCAN RESOLUTION C<oarse>/M<edium>/F<ine>:", [&] { return scan.resolutionLetter; },
        [&](const std::string& answer) -> std::string {
          if (answer != "C" && answer != "M" && answer != "F")
            return "SCAN RESOLUTION MUST BE C, M, OR F- TRY AGAIN";
          scan.resolutionLetter = answer;
          return "";
        });
    ask(
        console, 26, "NO. OF SCANS:                            ",
        [&] { return numberToText(static_cast<float>(std::max(scans, 1))); },
        [&](const std::string& answer) -> std::string {
          const int value = roundToInt(textToNumber(answer));
          if (value < 1) return "NO. OF SCANS MUST BE >=1 - TRY AGAIN        ";
          scans = value;
          return "";
        });
    // The stored step may carry a sign, which the form hides; the accepted value is positive.
    ask(
        console, 27, "SLEW STEP " + unitText + ":                         ",
        [&] { return numberToText(std::fabs(state.slewStep)); },
        [&](const std::string& answer) -> std::string {
          const float value = frequencyAnswer(answer);
          const bool inRange =
              mhz ? value >= 0.00001f && value <= 29.9f : value >= 0.01f && value <= 29900;
          if (!inRange)
            return mhz ? "SLEW STEP MUST BE BETWEEN .00001 AND 29.9- TRY AGAIN"
                       : "SLEW STEP MUST BE BETWEEN .01 AND 29900- TRY AGAIN  ";
          state.slewStep = value;
          return "";
        });

    std::string confirm;
    for (;;) {
      console.blankRow(kMessageRow);
      console.moveCursor(kMessageRow, kValueColumn);
      confirm = upperCased(console.promptLine("IS THE ABOVE CORRECT? Y<es>, N<o>, Q<uit>: "));
      if (confirm == "Y" || confirm == "N" || confirm == "Q") break;
      console.blankRow(kMessageRow);
      console.printAt(kMessageRow, kValueColumn, "INPUT MUST BE Y, N, OR Q- TRY AGAIN");
      console.pauseOrKey(2);
    }
    // Starts again from the units with the answers just given as defaults; nothing is undone.
    if (confirm == "N") {
      console.blankRow(kMessageRow);
      continue;
    }
    // Restores the six remembered values and leaves before setUnits, with the grid and plot flags
    // untouched.
    if (confirm == "Q") {
      units = before.units;
      scan.lowerLimit = before.lower;
      scan.upperLimit = before.upper;
      state.pointerFrequency = before.pointer;
      state.slewStep = before.slew;
      scan.resolutionLetter = before.letter;
      console.blankRow(21);
      console.CLR22END();
      return "Q";
    }
    break;
  }

  if (!state.setUp) {
    console.clearScreen();
    state.plotted.clear();
  }
  setUnits(program.link, units, kQuerySettle);
  state.unitsLabel = units == "K" ? "k" : "M";
  // A limit that was 0 had no band to compare with, so setting it does not count. Going from
  // 7000-7100 to 7000-7200 does, and the old trace is dropped.
  const bool changed = units != before.units ||
                       (before.lower != 0 && scan.lowerLimit != before.lower) ||
                       (before.upper != 0 && scan.upperLimit != before.upper);
  // The first set-up draws on the screen cleared above, a changed band clears and redraws, and an
  // unchanged band keeps its plot.
  if (!state.setUp) {
    VERTLINS(program, scan.upperLimit, scan.lowerLimit, units, state.unitsLabel);
  } else if (changed) {
    console.clearScreen();
    state.plotted.clear();
    VERTLINS(program, scan.upperLimit, scan.lowerLimit, units, state.unitsLabel);
    state.keepPlot = false;
    state.keyHelp = true;
  } else {
    state.keepPlot = true;
    state.keyHelp = false;
  }
  state.gridDrawn = true;
  // More than one scan is asked for through lastCommand and scansWanted; a count of 1 leaves both
  // as they were.
  if (scans > 1) {
    state.lastCommand = "N";
    state.scansWanted = scans;
    console.blankRow(21);
    console.CLR22END();
    writeSlewLabels(console);
    PRNTSLST(program, state);
    REFSPC(program, state, 1);
    RADXER(state.currentFrequency, state.pointerFrequency, scan.lowerLimit, scan.upperLimit);
  } else if (!state.setUp) {
    console.CLR22END();
  }
  console.blankRow(21);
  return "Y";
}

}  // namespace talvor
