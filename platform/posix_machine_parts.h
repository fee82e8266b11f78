// What every real machine holds besides its front end: the serial device, the shell, the
// disk, the network control port once it listens, and the system clock that waits on all of them
// and on the front end's events.
#pragma once

#include <string>

#include "platform/disk.h"
#include "platform/event_pump.h"
#include "platform/machine.h"
#include "platform/posix_network.h"
#include "platform/posix_serial.h"
#include "platform/posix_shell.h"
#include "platform/system_clock.h"

namespace talvor {

class PosixMachineParts {
 public:
  explicit PosixMachineParts(EventPump& frontEnd) : clock(serial, frontEnd) {}

  // The machine with these parts and the front end's keys, frame and screen.
  Machine machine(Keyboard& keyboard, Framebuffer& frame, ScreenHost& screenHost,
                  Shell& frontShell) {
    return Machine{clock,      keyboard,   serial, frame,
                   screenHost, frontShell, disk,   listening_ ? &network : nullptr};
  }
  // Opens the network control port on "[ADDRESS:]PORT"; false with a reason.
  bool listen(const std::string& where, std::string& error);

  PosixSerialPort serial;
  PosixShell shell;
  Disk disk;
  PosixNetworkPort network;
  SystemClock clock;

 private:
  bool listening_ = false;
};

}  // namespace talvor
