// A picture of any size in 24-bit colour, drawn with the program's own 8 x 16 font, for the
// pictures made from the records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace talvor {

using Rgb = std::uint32_t;  // 0xRRGGBB

class Picture {
 public:
  static constexpr int kGlyphWidth = 8;
  static constexpr int kGlyphHeight = 16;

  Picture(int width, int height, Rgb background = 0);

  int width() const { return width_; }
  int height() const { return height_; }

  // Points outside the picture are left out.
  void set(int x, int y, Rgb colour);
  Rgb at(int x, int y) const;
  void fill(int x, int y, int w, int h, Rgb colour);
  // A solid line, both end points included.
  void line(int x1, int y1, int x2, int y2, Rgb colour);
  // Text with its top left corner at (x, y); characters are code page 437 codes, so plain
  // ASCII shows as itself. The glyph's background is left as it is.
  void text(int x, int y, const std::string& text, Rgb colour);
  static int textWidth(const std::string& text) {
    return static_cast<int>(text.size()) * kGlyphWidth;
  }

  bool writePng(const std::string& path, std::string& error) const;

 private:
  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

}  // namespace talvor
