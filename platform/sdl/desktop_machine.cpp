#include "platform/sdl/desktop_machine.h"

namespace talvor {

DesktopMachine::DesktopMachine() : clock_(serial_, *this) {}

void DesktopMachine::presentIfChanged() {
  if (!screen_.windowOpen() || frame_.generation() == presented_) return;
  screen_.present(frame_);
  presented_ = frame_.generation();
}

}  // namespace talvor
