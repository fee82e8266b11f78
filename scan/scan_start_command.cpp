/*
 * Sends the VFO and change-report settings, then runs the form. An answer of "Q" skips SCANMODE,
 * but both ways end with the display refreshed and helpRedraw set.
 */
#include "scan/scan_start_command.h"

#include "radio/receiver_commands.h"
#include "scan/scan_data_form.h"
#include "scan/scan_mode.h"
#include "screen/status_display.h"

namespace talvor {

void scanStartCommand(Program& program) {
  SerialLink& link = program.link;
  selectVfo(link, program.radio.vfo);
  reportChanges(link);
  link.SSLEEP(kSettingSettle);
  std::string answer;
  SCANDATA(program, "INIT", answer);
  if (answer != "Q") {
    refreshDisplay(program);
    SCANMODE(program);
  }
  program.console.CLR22END();
  refreshDisplay(program);
  program.loop.helpRedraw = true;
}

}  // namespace talvor
