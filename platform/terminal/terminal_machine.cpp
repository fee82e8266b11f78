#include "platform/terminal/terminal_machine.h"

namespace talvor {

TerminalMachine::TerminalMachine() : clock_(serial_, *this) {}

void TerminalMachine::presentIfChanged() {
  if (!screen_.isOpen() || frame_.generation() == presented_) return;
  screen_.present(frame_);
  presented_ = frame_.generation();
}

bool TerminalMachine::startInteractive(const std::string& banner) {
  presentIfChanged();
  screen_.suspend();
  if (shell_.startInteractive(banner)) return true;
  takeTerminalBack();
  return false;
}

bool TerminalMachine::finished() {
  if (!shell_.finished()) return false;
  takeTerminalBack();
  return true;
}

void TerminalMachine::waitUntilFinished() {
  shell_.waitUntilFinished();
  takeTerminalBack();
}

void TerminalMachine::takeTerminalBack() {
  if (!screen_.suspended()) return;
  screen_.resume();
  presented_ = frame_.generation();
}

bool TerminalMachine::listen(const std::string& where, std::string& error) {
  if (!network_.listenOn(where, error)) return false;
  listening_ = true;
  clock_.setNetwork(&network_);
  return true;
}

int TerminalMachine::exitStatus(int status) const {
  // A stop signal ends the program as END does, and as the window's stop does: status 0.
  return status;
}

}  // namespace talvor
