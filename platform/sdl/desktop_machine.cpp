#include "platform/sdl/desktop_machine.h"

namespace talvor {

DesktopMachine::DesktopMachine() : clock_(serial_, *this) {}

void DesktopMachine::presentIfChanged() {
  if (!screen_.windowOpen() || frame_.generation() == presented_) return;
  screen_.present(frame_);
  presented_ = frame_.generation();
}

}  // namespace talvor

namespace talvor {

bool DesktopMachine::listen(const std::string& where, std::string& error) {
  if (!network_.listenOn(where, error)) return false;
  listening_ = true;
  clock_.setNetwork(&network_);
  return true;
}

}  // namespace talvor
