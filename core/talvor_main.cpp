// talvor: controls an R8A or R8B receiver on the serial port that TALVOR.CFG names.
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include "core/startup.h"
#include "core/talvor.h"
#include "platform/sdl/desktop_machine.h"
#include "state/program.h"

int main(int argc, char** argv) {
  std::string listenOn;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--listen") == 0 && i + 1 < argc) {
      listenOn = argv[++i];
    } else {
      std::cerr << "talvor: unknown option " << argv[i]
                << "\nusage: talvor [--listen [ADDRESS:]PORT]\n";
      return 2;
    }
  }
  try {
    talvor::DesktopMachine desktop;
    if (!listenOn.empty()) {
      std::string error;
      if (!desktop.listen(listenOn, error)) {
        std::cerr << "talvor: network control port: " << error << "\n";
        return 1;
      }
    }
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
