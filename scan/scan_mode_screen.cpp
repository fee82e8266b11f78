/*
 * Draws the command area of the scan mode on rows 20 to 28 from settings it only reads. An A-B
 * scan type adds the limits line and the three resolution keys; for other types their places are
 * blanked.
 */
#include "scan/scan_mode_screen.h"

#include "scan/scan_reports.h"

namespace talvor {

void drawScanModeScreen(Program& program) {
  Console& console = program.console;
  const ScanSettings& scan = program.scan;
  const bool rangeScan = scan.scanType == "A-B";
  // Nine blanks match the width of the resolution labels, so the rest of rows 24 to 26 keeps its
  // columns for every scan type.
  std::string prefixes[3] = {std::string(9, ' '), std::string(9, ' '), std::string(9, ' ')};
  std::string resolution(10, ' ');
  if (rangeScan) {
    prefixes[0] = " F,FINE  ";
    prefixes[1] = " M,MEDIUM";
    prefixes[2] = " C,COARSE";
    if (scan.resolutionCode == "ST1") resolution = "  FINE SCAN";
    if (scan.resolutionCode == "ST2") resolution = "MEDIUM SCAN";
    if (scan.resolutionCode == "ST3") resolution = "COARSE SCAN";
  }
  if (rangeScan) {
    // Both masks are eight characters wide and go down to 10 Hz: 14.25 MHz prints as 14.25000 and
    // 14250 kHz as 14250.00.
    const std::string mask = program.radio.units == "M" ? "##.#####" : "#####.##";
    console.moveCursor(20, 14);
    console.printFormatted(mask, scan.lowerLimit);
    console.printText(" LOWER       ");
    console.printFormatted(mask, scan.upperLimit);
    console.printText(" UPPER       ");
    console.printLine(resolution);
  } else {
    // Otherwise the limits of an earlier A-B scan would stay up after a change to MEM or LIST.
    console.blankRow(20);
  }
  showScanPrompt(program);
  console.printAt(23, 33, "*SCAN* COMMANDS");
  console.printAt(24, 12, prefixes[0] + "     SYNC OFF,SF    SCAN MEM,S1   SCAN SEEK,S4");
  console.printAt(25, 12, prefixes[1] + "      SYNC ON,SO   SCAN LIST,S2   SCAN TIME,S5");
  console.printAt(26, 12, prefixes[2] + "                    SCAN A-B,S3   SCAN CARR,S6");
  console.printAt(27, 12, " STOP,SCF,<enter>                  UP,U        Fnnn... ");
  console.printAt(28, 12, " START,SCAN,SCO,<enter>          DOWN,D        END,EXIT");
}

}  // namespace talvor
