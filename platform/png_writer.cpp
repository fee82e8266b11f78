#include "platform/png_writer.h"

#include <png.h>

#include <cstdint>
#include <vector>

namespace talvor {

namespace {
std::vector<std::uint8_t> rgbPixels(const Framebuffer& frame) {
  constexpr std::size_t kPixels = Framebuffer::kWidth * Framebuffer::kHeight;
  std::vector<std::uint8_t> rgb(kPixels * 3);
  const std::uint8_t* indices = frame.pixels();
  for (std::size_t i = 0; i < kPixels; ++i) {
    std::uint32_t colour = kPalette[indices[i] & 15];
    rgb[3 * i] = static_cast<std::uint8_t>(colour >> 16);
    rgb[3 * i + 1] = static_cast<std::uint8_t>(colour >> 8);
    rgb[3 * i + 2] = static_cast<std::uint8_t>(colour);
  }
  return rgb;
}

png_image screenImage() {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = Framebuffer::kWidth;
  image.height = Framebuffer::kHeight;
  image.format = PNG_FORMAT_RGB;
  return image;
}
}  // namespace

bool writePng(const Framebuffer& frame, const std::string& path, std::string& error) {
  const std::vector<std::uint8_t> rgb = rgbPixels(frame);
  png_image image = screenImage();
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
    error = "cannot write " + path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

bool encodePng(const Framebuffer& frame, std::string& png, std::string& error) {
  const std::vector<std::uint8_t> rgb = rgbPixels(frame);
  png_image image = screenImage();
  png_alloc_size_t size = 0;
  // The first call measures, the second writes.
  if (png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
    png.resize(size);
    if (png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr)) {
      png.resize(size);
      return true;
    }
  }
  error = std::string("cannot make the picture: ") + image.message;
  png_image_free(&image);
  png.clear();
  return false;
}

}  // namespace talvor
