/*
 * Presents the frame only when its generation differs from the last shown.
 */
#include "platform/sdl/desktop_machine.h"

namespace talvor {

void DesktopMachine::presentIfChanged() {
  if (!screen_.windowOpen() || frame_.generation() == presented_) return;
  screen_.present(frame_);
  presented_ = frame_.generation();
}

}  // namespace talvor
