// talvor: controls an R8A or R8B receiver on the serial port that TALVOR.CFG names.
#include <exception>
#include <iostream>

#include "core/startup.h"
#include "core/talvor.h"
#include "platform/sdl/desktop_machine.h"
#include "state/program.h"

int main() {
  try {
    talvor::DesktopMachine desktop;
    talvor::Machine machine = desktop.machine();
    return talvor::runTalvor(machine);
  } catch (const talvor::FatalError& fault) {
    std::cerr << fault.message << "\n";
  } catch (const talvor::DisplayUnavailable& fault) {
    std::cerr << "talvor: no display to open the window on: " << fault.reason << "\n";
  } catch (const std::exception& fault) {
    std::cerr << "talvor: stopped by an internal fault: " << fault.what() << "\n";
  }
  return 1;
}
