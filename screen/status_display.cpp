#include "screen/status_display.h"

#include "radio/s_meter.h"
#include "radio/status_report.h"

namespace talvor {

bool refreshDisplay(Program& program) {
  if (!REFRESH(program)) return false;
  SUNITS(program, program.report.window, "RSS");
  return true;
}

}  // namespace talvor
