/*
 * Turns what the receiver sends during its own scan into the status screen's fields and the
 * caller's flags. PARSCAN sorts the collected text and hands a report to DISPSCAN, which fills
 * program.report and gives back the scan state word that decides `scanning`. RESUABTM blanks the
 * frequency, name and channel cells that DISPSCAN writes later.
 */
#include "scan/scan_reports.h"

#include "radio/status_report.h"
#include "screen/s_meter_display.h"
#include "screen/status_refresh.h"

namespace talvor {

void showScanPrompt(Program& program) {
  Console& console = program.console;
  console.blankRow(22);
  console.moveCursor(22, 12, true);
  console.printLine(kScanPrompt);
}

// The error test comes first, so text holding both "Error" and "Hz" counts as an error.
void PARSCAN(Program& program, std::string& receiverText, bool& scanning, bool& awaitingReport,
             std::string& scanStateWord) {
  Console& console = program.console;
  if (receiverText.find("Error") != std::string::npos) {
    console.blankRow(22);
    console.printAt(22, 12, "ERROR- LIST MUST BE DEFINED FOR LIST SCAN");
    console.pauseOrKey(3);
    showScanPrompt(program);
    receiverText.clear();
    scanning = false;
    awaitingReport = false;
    return;
  }
  // Without "Hz" the text and both flags stay untouched, so the caller can go on collecting.
  if (receiverText.find("Hz") == std::string::npos) return;
  DISPSCAN(program, receiverText, scanStateWord);
  SUNITS(program, receiverText, "RSS");
  // While the word is "SCAN", awaitingReport keeps its value; with another word both flags drop.
  if (scanStateWord == "SCAN") {
    scanning = true;
  } else {
    scanning = false;
    awaitingReport = false;
  }
}

void DISPSCAN(Program& program, const std::string& receiverText, std::string& scanStateWord) {
  StatusReport& report = program.report;
  report.window = receiverText;
  // The status display leaves the scan fields to a program-driven scan that owns them; the
  // receiver's own scan owns nothing.
  const bool scanDisplay = program.display.scanDisplay;
  program.display.scanDisplay = false;
  DISPR8A(program);
  program.display.scanDisplay = scanDisplay;
  if (isValidReport(report.window)) report.lastValidWindow = report.window;
  scanStateWord = report.scanText;

  Console& console = program.console;
  const std::string& window = report.window;
  const RadioState& radio = program.radio;
  const std::string unitLetter = radio.units == "K" ? "k" : radio.units;
  console.printAt(11, 14, report.scanText);
  // Eight characters, a blank and "MHz" fill 12 cells, columns 21 to 32, inside the 13 that
  // RESUABTM blanks from column 20.
  console.printAt(12, 21, reportCharacters(window, 13, 8) + " " + unitLetter + "Hz");
  console.printAt(13, 21, reportCharacters(window, 26, 7));
  console.printAt(14, 21, report.memoryIndicator);
  console.printAt(14, 25, radio.channelText);
}

void RESUABTM(Program& program, bool& awaitingReport) {
  Console& console = program.console;
  CLRMETER(program);
  console.printAt(12, 20, std::string(13, ' '));
  console.printAt(13, 21, std::string(7, ' '));
  console.printAt(14, 21, std::string(7, ' '));
  awaitingReport = true;
}

}  // namespace talvor
