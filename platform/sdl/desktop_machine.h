// The real machine: the serial device, the SDL window, the system clocks and the shell.
#pragma once

#include "platform/event_pump.h"
#include "platform/machine.h"
#include "platform/posix_network.h"
#include "platform/posix_serial.h"
#include "platform/posix_shell.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/system_clock.h"

namespace talvor {

class DesktopMachine : private EventPump {
 public:
  DesktopMachine();
  Machine machine() {
    return Machine{
        clock_, screen_, serial_, frame_, screen_, shell_, listening_ ? &network_ : nullptr};
  }
  // Opens the network control port on "[ADDRESS:]PORT"; false with a reason.
  bool listen(const std::string& where, std::string& error);

 private:
  void pumpEvents() override { screen_.pumpEvents(); }
  unsigned long keysArrived() override { return screen_.keysArrived(); }
  bool quitRequested() override { return screen_.quitRequested(); }
  void presentIfChanged() override;
  int eventDescriptor() override { return screen_.eventDescriptor(); }
  bool needsPolling() override { return screen_.needsPolling(); }

  Framebuffer frame_;
  PosixSerialPort serial_;
  SdlScreen screen_;
  PosixShell shell_;
  PosixNetworkPort network_;
  bool listening_ = false;
  SystemClock clock_;
  std::uint64_t presented_ = 0;
};

}  // namespace talvor
