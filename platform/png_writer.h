#pragma once

#include <string>

#include "platform/framebuffer.h"

namespace talvor {

// Writes the whole 640 x 480 screen as an RGB PNG file; false with a reason in `error`.
bool writePng(const Framebuffer& frame, const std::string& path, std::string& error);
// The same picture as the bytes of a PNG file.
bool encodePng(const Framebuffer& frame, std::string& png, std::string& error);

}  // namespace talvor
