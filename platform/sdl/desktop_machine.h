// The real machine: the serial device, the SDL window, the system clocks and the shell.
#pragma once

#include "platform/event_pump.h"
#include "platform/machine.h"
#include "platform/posix_machine_parts.h"
#include "platform/sdl/sdl_screen.h"

namespace talvor {

class DesktopMachine : private EventPump {
 public:
  Machine machine() { return parts_.machine(screen_, frame_, screen_, parts_.shell); }
  // Opens the network control port on "[ADDRESS:]PORT"; false with a reason.
  bool listen(const std::string& where, std::string& error) { return parts_.listen(where, error); }

 private:
  void pumpEvents() override { screen_.pumpEvents(); }
  unsigned long keysArrived() override { return screen_.keysArrived(); }
  bool quitRequested() override { return screen_.quitRequested(); }
  void presentIfChanged() override;
  int eventDescriptor() override { return screen_.eventDescriptor(); }
  bool needsPolling() override { return screen_.needsPolling(); }

  Framebuffer frame_;
  SdlScreen screen_;
  PosixMachineParts parts_{*this};
  std::uint64_t presented_ = 0;
};

}  // namespace talvor
