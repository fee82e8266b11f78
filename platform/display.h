#pragma once

#include "platform/framebuffer.h"

namespace talvor {

// A front end that shows the framebuffer: a window, or nothing at all for the runner.
class Display {
 public:
  virtual ~Display() = default;
  // Shows the framebuffer; called only when its generation has changed.
  virtual void present(const Framebuffer& frame) = 0;
};

}  // namespace talvor
