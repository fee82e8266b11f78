/*
 * Checks which single character and colour best stand for one cell of the graphics screen. Each
 * case draws on a fresh frame, then asks for the picture of one cell twice, once with Unicode
 * allowed and once with ASCII only. The cases cover an empty cell, stored characters, frame lines
 * and their joints, and other pixels shown as dots.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/terminal/cell_picture.h"
#include "tests/support/case_names.h"

namespace talvor {
namespace {

// Row and column count from 1, and a cell is 8 pixels wide and 16 high, so pixel (80, 140) lies in
// row 9, column 11.
struct PictureCase {
  const char* what;
  std::function<void(Framebuffer&)> draw;
  int row;
  int column;
  char32_t unicode;
  char32_t ascii;
  std::uint8_t colour;
};

// googletest finds this through the parameter's type and prints the label instead of raw bytes.
void PrintTo(const PictureCase& c, std::ostream* os) {
  *os << c.what;
}

// The status frame's box, with its corners and edges inside the cells as the screen has them.
void statusBox(Framebuffer& frame) {
  // The right edge at x 570 falls in column 72 and the bottom edge at y 290 in row 19.
  frame.drawBox(80, 140, 570, 290, kFrameLineColour);
  // The divider runs up from the bottom edge in column 21 and stops at y 260, inside row 17, which
  // covers y 256 to 271.
  frame.drawLine(160, 290, 160, 260, kFrameLineColour);
}

class CellPictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(CellPictureTest, ShowsTheBestCharacter) {
  const PictureCase& c = GetParam();
  Framebuffer frame;
  frame.setMode(ScreenMode::Graphics);
  c.draw(frame);
  CellPicture unicode = pictureOfCell(frame, c.row, c.column, true);
  CellPicture ascii = pictureOfCell(frame, c.row, c.column, false);
  // Both sides become plain integers, so a failure shows the character's code.
  EXPECT_EQ(static_cast<std::uint32_t>(unicode.character), static_cast<std::uint32_t>(c.unicode))
      << c.what;
  EXPECT_EQ(static_cast<std::uint32_t>(ascii.character), static_cast<std::uint32_t>(c.ascii))
      << c.what;
  EXPECT_EQ(unicode.colour, c.colour) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CellPictureTest,
    ::testing::Values(
        PictureCase{"nothing", [](Framebuffer&) {}, 5, 5, U' ', U' ', 15},
        PictureCase{"a character, code page 437 to Unicode",
                    [](Framebuffer& f) { f.putChar(3, 4, 0xE6); }, 3, 4, U'\u00B5', U'?', 15},
        PictureCase{"a line over a character leaves the character",
                    [](Framebuffer& f) {
                      // The line at y 40 crosses row 3, which covers y 32 to 47, yet the character
                      // and its white colour win.
                      f.putChar(3, 4, 'A');
                      f.drawLine(0, 40, 100, 40, kFrameLineColour);
                    },
                    3, 4, U'A', U'A', 15},
        PictureCase{"top left corner at the cell's left edge", statusBox, 9, 11, U'\u250C', U'+',
                    kFrameLineColour},
        PictureCase{"top edge", statusBox, 9, 30, U'\u2500', U'-', kFrameLineColour},
        PictureCase{"top right corner", statusBox, 9, 72, U'\u2510', U'+', kFrameLineColour},
        PictureCase{"left edge", statusBox, 12, 11, U'\u2502', U'|', kFrameLineColour},
        PictureCase{"bottom edge meets a divider", statusBox, 19, 21, U'\u2534', U'+',
                    kFrameLineColour},
        PictureCase{"a divider that begins inside the cell", statusBox, 17, 21, U'\u2577', U'|',
                    kFrameLineColour},
        PictureCase{"bottom right corner, lines one pixel into the cell",
                    [](Framebuffer& f) { f.drawBox(2, 140, 68, 176, kFrameLineColour); }, 12, 9,
                    U'\u2518', U'+', kFrameLineColour},
        PictureCase{"the input cursor: bottom dots",
                    [](Framebuffer& f) { f.drawLine(88, 319, 96, 319, 7); }, 20, 12, U'\u28C0',
                    U'_', 7},
        PictureCase{"the cursor's last pixel in the next cell shows nothing",
                    [](Framebuffer& f) { f.drawLine(88, 319, 96, 319, 7); }, 20, 13, U' ', U' ',
                    15},
        PictureCase{"a line not in the frame colour is dots",
                    [](Framebuffer& f) { f.drawLine(0, 8, 639, 8, 8); }, 1, 3, U'\u2824', U'*', 8},
        PictureCase{"a filled bar is dots, not lines",
                    [](Framebuffer& f) {
                      for (int y = 4; y < 12; ++y) f.drawLine(0, y, 100, y, kFrameLineColour);
                    },
                    1, 2, U'\u2836', U'*', kFrameLineColour},
        PictureCase{
            "a steep trace is dots in the colour most of its pixels have; a stray pixel drops out",
            [](Framebuffer& f) {
              // The trace keeps to x 0 to 3 and so fills the left dot column. The pixel at (7, 0)
              // would light the top right dot, but its colour is outnumbered.
              f.drawLine(0, 0, 3, 15, 12);
              f.setPixel(7, 0, 14);
            },
            1, 1, U'\u2847', U'*', 12}),
    testing::CaseNumber());

}  // namespace
}  // namespace talvor
