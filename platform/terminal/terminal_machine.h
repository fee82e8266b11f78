// The machine in a terminal: the serial device, the terminal front end, the system clocks and
// the shell, which has the terminal to itself while it runs.
#pragma once

#include "platform/event_pump.h"
#include "platform/machine.h"
#include "platform/posix_machine_parts.h"
#include "platform/terminal/terminal_screen.h"

namespace talvor {

class TerminalMachine : private EventPump, private Shell {
 public:
  Machine machine() { return parts_.machine(screen_, frame_, screen_, *this); }
  // Opens the network control port on "[ADDRESS:]PORT"; false with a reason.
  bool listen(const std::string& where, std::string& error) { return parts_.listen(where, error); }
  // The exit status for a run that ended with `status`: a stop signal ends it as END does.
  int exitStatus(int status) const;

 private:
  void pumpEvents() override { screen_.pumpEvents(); }
  unsigned long keysArrived() override { return screen_.keysArrived(); }
  bool quitRequested() override { return screen_.quitRequested(); }
  // A terminal has no window to close: only the stop signals ask it to quit.
  bool quitBySignal() override { return screen_.quitRequested(); }
  void presentIfChanged() override;
  int eventDescriptor() override { return screen_.eventDescriptor(); }
  bool needsPolling() override { return false; }
  bool startInteractive(const std::string& banner) override;
  bool finished() override;
  void waitUntilFinished() override;
  void hangUp(bool forcibly) override { parts_.shell.hangUp(forcibly); }
  void takeTerminalBack();

  Framebuffer frame_;
  TerminalScreen screen_{frame_};
  PosixMachineParts parts_{*this};
  std::uint64_t presented_ = 0;
};

}  // namespace talvor
