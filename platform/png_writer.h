#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/framebuffer.h"

namespace talvor {

// Writes the whole 640 x 480 screen as an RGB PNG file; false with a reason in `error`.
bool writePng(const Framebuffer& frame, const std::string& path, std::string& error);
// The same picture as the bytes of a PNG file.
bool encodePng(const Framebuffer& frame, std::string& png, std::string& error);

// Writes `width` x `height` pixels, three bytes (red, green, blue) each, row by row, as a PNG
// file, replaced as replaceFile replaces one: whole or not at all, a link followed, and
// nothing that is not a plain file written over.
bool writeRgbPng(int width, int height, const std::vector<std::uint8_t>& rgb,
                 const std::string& path, std::string& error);

}  // namespace talvor
