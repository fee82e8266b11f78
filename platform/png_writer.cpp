/*
 * Expands the palette indices of the screen to packed RGB bytes and lets libpng's simplified API
 * write them in one call.
 */
#include "platform/png_writer.h"

#include <png.h>

#include <cstdint>
#include <vector>

namespace talvor {

bool writePng(const Framebuffer& frame, const std::string& path, std::string& error) {
  constexpr int kPixels = Framebuffer::kWidth * Framebuffer::kHeight;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kPixels) * 3);
  const std::uint8_t* indices = frame.pixels();
  for (int i = 0; i < kPixels; ++i) {
    // Palette entry 0xAA5500, for example, becomes the bytes AA, 55, 00.
    std::uint32_t colour = kPalette[indices[i] & 15];
    rgb[3 * i] = static_cast<std::uint8_t>(colour >> 16);
    rgb[3 * i + 1] = static_cast<std::uint8_t>(colour >> 8);
    rgb[3 * i + 2] = static_cast<std::uint8_t>(colour);
  }

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = Framebuffer::kWidth;
  image.height = Framebuffer::kHeight;
  image.format = PNG_FORMAT_RGB;
  // The row stride of 0 tells libpng that the rows follow each other without padding.
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
    error = "cannot write " + path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace talvor
