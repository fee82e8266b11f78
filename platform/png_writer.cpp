/*
 * Makes PNG pictures with libpng's simplified API, from the screen's palette indices or from ready
 * RGB bytes. Screen pixels are first expanded to three bytes each by rgbPixels(). writePng() then
 * lets libpng write the file itself, while encodePng() and writeRgbPng() build the PNG in memory,
 * the latter passing it on to replaceFile().
 */
#include "platform/png_writer.h"

#include <png.h>

#include <cstdint>
#include <vector>

#include "platform/files.h"

namespace talvor {

namespace {

png_image rgbImage(int width, int height) {
  // Zeroed because libpng requires the fields it does not find set here, its opaque pointer among
  // them, to start out null.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  return image;
}

bool writeRgb(int width, int height, const std::uint8_t* rgb, const std::string& path,
              std::string& error) {
  png_image image = rgbImage(width, height);
  // A row stride of 0 tells libpng that the rows follow each other without padding.
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb, 0, nullptr)) {
    error = "cannot write " + path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

bool encodeRgb(int width, int height, const std::uint8_t* rgb, std::string& png,
               std::string& error) {
  png_image image = rgbImage(width, height);
  png_alloc_size_t size = 0;
  // The first call measures, the second writes.
  if (png_image_write_to_memory(&image, nullptr, &size, 0, rgb, 0, nullptr)) {
    png.resize(size);
    if (png_image_write_to_memory(&image, png.data(), &size, 0, rgb, 0, nullptr)) {
      // The measured size made room; the second call stores the length really written.
      png.resize(size);
      return true;
    }
  }
  error = std::string("cannot make the picture: ") + image.message;
  png_image_free(&image);
  png.clear();
  return false;
}

std::vector<std::uint8_t> rgbPixels(const Framebuffer& frame) {
  constexpr std::size_t kPixels = Framebuffer::kWidth * Framebuffer::kHeight;
  std::vector<std::uint8_t> rgb(kPixels * 3);
  const std::uint8_t* indices = frame.pixels();
  for (std::size_t i = 0; i < kPixels; ++i) {
    // The mask keeps the index within the 16 palette entries: 18 would read entry 2.
    std::uint32_t colour = kPalette[indices[i] & 15];
    // The casts keep the low byte of each shift: 0xAA5500 gives 170, 85, 0.
    rgb[3 * i] = static_cast<std::uint8_t>(colour >> 16);
    rgb[3 * i + 1] = static_cast<std::uint8_t>(colour >> 8);
    rgb[3 * i + 2] = static_cast<std::uint8_t>(colour);
  }
  return rgb;
}

}  // namespace

bool writePng(const Framebuffer& frame, const std::string& path, std::string& error) {
  const std::vector<std::uint8_t> rgb = rgbPixels(frame);
  return writeRgb(Framebuffer::kWidth, Framebuffer::kHeight, rgb.data(), path, error);
}

bool encodePng(const Framebuffer& frame, std::string& png, std::string& error) {
  const std::vector<std::uint8_t> rgb = rgbPixels(frame);
  return encodeRgb(Framebuffer::kWidth, Framebuffer::kHeight, rgb.data(), png, error);
}

bool writeRgbPng(int width, int height, const std::vector<std::uint8_t>& rgb,
                 const std::string& path, std::string& error) {
  // The sides are checked before the casts, which would turn a negative one into a huge size. A 2
  // x 2 picture needs exactly 12 bytes.
  if (width <= 0 || height <= 0 ||
      rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
    error = "no picture to write";
    return false;
  }
  std::string png;
  // Encoding comes before the file is touched, so a failure here leaves an existing picture as it
  // was.
  if (!encodeRgb(width, height, rgb.data(), png, error)) return false;
  // Replaced as every file is: a link is followed, and what is no plain file is left alone.
  if (!replaceFile(path, png)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace talvor
