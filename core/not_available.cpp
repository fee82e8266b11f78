/*
 * Holds up the program while the notice shows, then clears its row.
 */
#include "core/not_available.h"

namespace talvor {

void notAvailableYet(Program& program) {
  program.console.printAt(21, 12, "NOT AVAILABLE YET");
  program.console.pauseOrKey(2);
  program.console.blankRow(21);
}

}  // namespace talvor
