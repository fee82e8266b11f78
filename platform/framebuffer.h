// The screen: 640 x 480 pixels of palette indices with the 80 x 30 grid of 8 x 16 text cells.
// The pixels are the one truth; beside them the characters of every cell are kept so that
// tests and the runner can read rows as text. Front ends only present it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace talvor {

enum class ScreenMode { Graphics, Text };

class Framebuffer {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  static constexpr int kColumns = 80;
  static constexpr int kRows = 30;
  static constexpr int kTextModeRows = 25;
  static constexpr int kCellWidth = 8;
  static constexpr int kCellHeight = 16;
  static constexpr std::uint8_t kWhite = 15;
  static constexpr std::uint8_t kBlack = 0;

  Framebuffer();

  // Clears to black and switches the mode.
  void setMode(ScreenMode mode);
  ScreenMode mode() const { return mode_; }
  // Rows of the current mode: 30 for graphics, 25 for the text screen.
  int rows() const { return mode_ == ScreenMode::Graphics ? kRows : kTextModeRows; }

  void clear();
  // Draws character code `code` (code page 437) in `colour` on black in cell (row, column),
  // from 1.
  void putChar(int row, int column, std::uint8_t code, std::uint8_t colour = kWhite);
  // Moves the text rows up by one (the text screen scrolls; the graphics screen never does).
  void scrollUp();

  void setPixel(int x, int y, std::uint8_t colour);
  std::uint8_t pixel(int x, int y) const;
  // A solid line, end points included (Bresenham); points outside the screen are clipped.
  void drawLine(int x1, int y1, int x2, int y2, std::uint8_t colour);
  // The outline of the rectangle with opposite corners (x1, y1) and (x2, y2).
  void drawBox(int x1, int y1, int x2, int y2, std::uint8_t colour);

  // The 80 characters of text row `row` (1 to 30), blanks where nothing was written (and for
  // rows outside the grid). Characters are code page 437 codes.
  std::string textRow(int row) const;
  // The code of one cell; 0 where nothing was written or outside the grid.
  std::uint8_t cellChar(int row, int column) const;

  // Changes whenever a pixel may have changed; front ends present only on change.
  std::uint64_t generation() const { return generation_; }

  const std::uint8_t* pixels() const { return pixels_.data(); }

 private:
  ScreenMode mode_ = ScreenMode::Text;
  std::array<std::uint8_t, kWidth * kHeight> pixels_{};
  std::array<std::uint8_t, kRows * kColumns> cells_{};
  std::uint64_t generation_ = 1;
};

// The standard 16-colour palette as 0xRRGGBB.
extern const std::array<std::uint32_t, 16> kPalette;

// Code page 437 glyphs, 16 rows of 8 pixels each, most significant bit leftmost. Generated
// at build time from the unifont glyphs.
extern const std::uint8_t kFontCp437[256][16];

}  // namespace talvor
