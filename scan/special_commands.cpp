/*
 * Wraps the three special scans in one frame: runScan clears the command row, runs the chosen scan
 * to its end, then redraws the status display and asks for the help again.
 */
#include "scan/special_commands.h"

#include "scan/ab_special.h"
#include "scan/freq_list_scan.h"
#include "scan/list_special.h"
#include "screen/status_display.h"

namespace talvor {

namespace {

void runScan(Program& program, void (*scan)(Program&)) {
  program.console.CLR22END();
  scan(program);
  refreshDisplay(program);
  program.loop.helpRedraw = true;
}

}  // namespace

void abSpecialCommand(Program& program) {
  runScan(program, SCANAB);
}

void freqSpecialCommand(Program& program) {
  runScan(program, SCANFREQ);
}

void listSpecialCommand(Program& program) {
  runScan(program, SCANLIST);
}

}  // namespace talvor
