/*
 * Paints the status screen from settings already decoded; nothing here asks the receiver. The
 * frame and its fixed labels go first and the field values over them. drawDecodedReport takes the
 * values from the Program and then updates the title.
 */
#include "display/status_frame.h"

#include "display/window_title.h"

namespace talvor {

void drawStatusFrame(Console& console) {
  console.printAt(8, 23, kTitle);
  console.drawBox(80, 140, 570, 290, kFrameColour);
  // Five dividers, from the bottom edge at 290 up to 260, split the lowest strip of the box into
  // six cells.
  for (int x : {160, 240, 310, 390, 480}) console.drawLine(x, 290, x, 260, kFrameColour);
  console.printAt(10, 60, "BW");
  console.printAt(10, 66, "MODE");
}

void drawStatusDisplay(Console& console, const RadioState& radio, const StatusReport& report,
                       bool scanOwnsRows) {
  const std::string& window = report.window;

  drawStatusFrame(console);
  console.printAt(17, 42, "NB " + radio.noiseBlanker);
  console.printAt(17, 32, "AGC " + radio.agc);
  console.printAt(17, 24, radio.gain);
  console.printAt(18, 23, "ANT " + radio.antenna);
  console.printAt(18, 33, report.notchText);
  console.printAt(12, 59, radio.bandwidth);
  console.printAt(17, 13, "VFO " + radio.vfo);
  console.printAt(11, 66, report.syncText);
  console.moveCursor(12, 66);
  console.printFormatted("\\  \\", radio.mode);
  console.printLine();
  if (!scanOwnsRows) console.printAt(11, 14, report.scanText);

  // A scanning receiver has no one frequency, name or channel to show; neither has a run
  // that never got a report.
  if (report.scanText == "SCAN" || window.empty()) {
    // Blanks are printed because skipping these fields would leave the previous frequency, name
    // and channel standing.
    console.printAt(12, 21, std::string(12, ' '));
    console.printAt(13, 21, std::string(7, ' '));
    console.printAt(14, 21, std::string(7, ' '));
    return;
  }
  // Only the kilo prefix is written small: "K" gives "kHz", while "M" gives "MHz".
  const std::string unitLetter = radio.units == "K" ? "k" : radio.units;
  console.printAt(12, 21, report.frequencyText + " " + unitLetter + "Hz");
  if (!scanOwnsRows) console.printAt(13, 21, report.nameText);
  console.printAt(14, 21, report.memoryIndicator);
  console.printAt(14, 25, radio.channelText);
}

void drawDecodedReport(Program& program) {
  drawStatusDisplay(program.console, program.radio, program.report, program.display.scanDisplay);
  showFrequencyInTitle(program);
}

}  // namespace talvor
