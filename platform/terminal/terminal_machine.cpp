#include "platform/terminal/terminal_machine.h"

namespace talvor {

void TerminalMachine::presentIfChanged() {
  if (!screen_.isOpen() || frame_.generation() == presented_) return;
  screen_.present(frame_);
  presented_ = frame_.generation();
}

bool TerminalMachine::startInteractive(const std::string& banner) {
  presentIfChanged();
  screen_.suspend();
  if (parts_.shell.startInteractive(banner)) return true;
  takeTerminalBack();
  return false;
}

bool TerminalMachine::finished() {
  if (!parts_.shell.finished()) return false;
  takeTerminalBack();
  return true;
}

void TerminalMachine::waitUntilFinished() {
  parts_.shell.waitUntilFinished();
  takeTerminalBack();
}

void TerminalMachine::takeTerminalBack() {
  if (!screen_.suspended()) return;
  screen_.resume();
  presented_ = frame_.generation();
}

int TerminalMachine::exitStatus(int status) const {
  // A stop signal ends the program as END does, and as the window's stop does: status 0.
  return status;
}

}  // namespace talvor
