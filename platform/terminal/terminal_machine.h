// The machine in a terminal: the serial device, the terminal front end, the system clocks and
// the shell, which has the terminal to itself while it runs.
#pragma once

#include "platform/event_pump.h"
#include "platform/machine.h"
#include "platform/posix_network.h"
#include "platform/posix_serial.h"
#include "platform/posix_shell.h"
#include "platform/system_clock.h"
#include "platform/terminal/terminal_screen.h"

namespace talvor {

class TerminalMachine : private EventPump, private Shell {
 public:
  TerminalMachine();
  Machine machine() {
    return Machine{
        clock_, screen_, serial_, frame_, screen_, *this, listening_ ? &network_ : nullptr};
  }
  // Opens the network control port on "[ADDRESS:]PORT"; false with a reason.
  bool listen(const std::string& where, std::string& error);
  // The exit status for a run that ended with `status`: a stop signal ends it as END does.
  int exitStatus(int status) const;

 private:
  void pumpEvents() override { screen_.pumpEvents(); }
  unsigned long keysArrived() override { return screen_.keysArrived(); }
  bool quitRequested() override { return screen_.quitRequested(); }
  void presentIfChanged() override;
  int eventDescriptor() override { return screen_.eventDescriptor(); }
  bool needsPolling() override { return false; }
  bool startInteractive(const std::string& banner) override;
  bool finished() override;
  void waitUntilFinished() override;
  void takeTerminalBack();

  Framebuffer frame_;
  PosixSerialPort serial_;
  TerminalScreen screen_{frame_};
  PosixShell shell_;
  PosixNetworkPort network_;
  bool listening_ = false;
  SystemClock clock_;
  std::uint64_t presented_ = 0;
};

}  // namespace talvor
