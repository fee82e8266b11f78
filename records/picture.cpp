/*
 * Holds an image as one row-major array of colours and draws on it in memory until it is written
 * out as a PNG. Lines and text go through the single-pixel setter, which drops points outside the
 * image, while fills clip their rectangle first and write whole rows. Callers can therefore draw
 * partly off the edge without checks of their own.
 */
#include "records/picture.h"

#include <algorithm>
#include <cstdlib>

#include "platform/framebuffer.h"
#include "platform/png_writer.h"

namespace talvor {

// A size below 1 becomes 1. The pixel count uses the members already raised, which works because
// they are declared before the array.
Picture::Picture(int width, int height, Rgb background)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), background) {}

void Picture::set(int x, int y, Rgb colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
          static_cast<std::size_t>(x)] = colour;
}

Rgb Picture::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

void Picture::fill(int x, int y, int w, int h, Rgb colour) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
  for (int row = y0; row < y1; ++row)
    std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(row) * width_ + x0,
                std::max(0, x1 - x0), colour);
}

void Picture::line(int x1, int y1, int x2, int y2, Rgb colour) {
  // Bresenham's method in integers for any direction; dy is kept negative so that one error term
  // serves both axes.
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    set(x1, y1, colour);
    if (x1 == x2 && y1 == y2) return;
    // Taken once before both tests, so that a step can move in x and y together. From (0, 0) to
    // (4, 2) the points are (0, 0), (1, 1), (2, 1), (3, 2), (4, 2).
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

void Picture::text(int x, int y, const std::string& text, Rgb colour) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The cast matters where char is signed: codes from 0x80 up would index before the table.
    const std::uint8_t* glyph = kFontCp437[static_cast<std::uint8_t>(text[i])];
    const int left = x + static_cast<int>(i) * kGlyphWidth;
    for (int row = 0; row < kGlyphHeight; ++row)
      for (int column = 0; column < kGlyphWidth; ++column)
        if (glyph[row] & (0x80 >> column)) set(left + column, y + row, colour);
  }
}

bool Picture::writePng(const std::string& path, std::string& error) const {
  std::vector<std::uint8_t> rgb(pixels_.size() * 3);
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    // The casts keep the low eight bits, so 0x8040FF is written as 0x80, 0x40, 0xFF.
    rgb[3 * i] = static_cast<std::uint8_t>(pixels_[i] >> 16);
    rgb[3 * i + 1] = static_cast<std::uint8_t>(pixels_[i] >> 8);
    rgb[3 * i + 2] = static_cast<std::uint8_t>(pixels_[i]);
  }
  return writeRgbPng(width_, height_, rgb, path, error);
}

}  // namespace talvor
