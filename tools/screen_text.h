#pragma once

#include <string>

#include "platform/framebuffer.h"

namespace talvor::runner {

// Text row `row` (1 to 30) as UTF-8: code page 437 characters outside printable ASCII become
// the Unicode characters they stand for.
std::string screenRowText(const Framebuffer& frame, int row);

}  // namespace talvor::runner
