/*
 * Checks the in-memory screen: its character grid, its pixels, and the font, code table and PNG
 * writer that go with it. Characters are placed by row and column counted from 1, while pixels are
 * addressed from 0, and a drawn character can be read back both as text and as lit pixels. Most
 * drawing tests count the lit pixels of the whole screen as well as looking at chosen ones, so
 * stray pixels are caught too. The PNG test writes a frame to a temporary file and decodes it
 * again with libpng.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/framebuffer.h"
#include "platform/png_writer.h"

namespace talvor {
namespace {

class FramebufferTest : public ::testing::Test {
 protected:
  // Tests start in graphics mode, which has 30 text rows; those that need the 25-row text screen
  // switch over themselves.
  void SetUp() override { frame.setMode(ScreenMode::Graphics); }

  // Lit pixels in the rectangle, bounds included.
  int litIn(int x1, int y1, int x2, int y2) const {
    int count = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) count += frame.pixel(x, y) != 0;
    return count;
  }
  int litOnScreen() const { return litIn(0, 0, Framebuffer::kWidth - 1, Framebuffer::kHeight - 1); }

  Framebuffer frame;
};

TEST_F(FramebufferTest, CharacterIsDrawnInItsCellAndReadBack) {
  frame.putChar(3, 5, 'A');
  // Cell (3, 5) covers x 32..39, y 32..47.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The highest bit of a font byte is the leftmost pixel of its line.
      bool on = kFontCp437['A'][y] & (0x80 >> x);
      ASSERT_EQ(frame.pixel(32 + x, 32 + y), on ? Framebuffer::kWhite : 0) << x << "," << y;
    }
  }
  // Equal counts for the screen and the cell show that nothing was drawn outside the cell.
  EXPECT_EQ(litOnScreen(), litIn(32, 32, 39, 47));
  // The row's text is always 80 characters, so column 5 is at index 4.
  EXPECT_EQ(frame.textRow(3), std::string(4, ' ') + "A" + std::string(75, ' '));
  EXPECT_EQ(frame.cellChar(3, 5), 'A');

  // The far corner of the grid, and overwriting with a blank erases the glyph.
  frame.putChar(30, 80, 0xDB);
  // Code 0xDB is the full block, so all 128 pixels of the last cell are lit.
  EXPECT_EQ(litIn(632, 464, 639, 479), 8 * 16);
  EXPECT_EQ(static_cast<unsigned char>(frame.textRow(30)[79]), 0xDB);
  frame.putChar(3, 5, ' ');
  // Code 0 erases like a blank and reads back as a space in the row's text.
  frame.putChar(30, 80, 0);
  EXPECT_EQ(litOnScreen(), 0);
  EXPECT_EQ(frame.textRow(30), std::string(80, ' '));
}

TEST_F(FramebufferTest, ModeSwitchClearsAndTextScreenHasTwentyFiveRows) {
  frame.putChar(1, 1, 'X');
  frame.setMode(ScreenMode::Text);
  // Row 26 is valid in graphics mode, so the limit checked below has to follow the current mode.
  EXPECT_EQ(frame.rows(), 25);
  EXPECT_EQ(litOnScreen(), 0);
  EXPECT_EQ(frame.textRow(1), std::string(80, ' '));
  frame.putChar(26, 1, 'X');  // below the text screen: ignored
  EXPECT_EQ(litOnScreen(), 0);
}

TEST_F(FramebufferTest, ScrollUpMovesTextAndPixelsOfTheModesRows) {
  frame.setMode(ScreenMode::Text);
  frame.putChar(1, 1, 'A');
  frame.putChar(2, 3, 'B');
  frame.putChar(25, 80, 'Z');
  frame.scrollUp();
  EXPECT_EQ(frame.cellChar(1, 3), 'B');
  EXPECT_EQ(frame.cellChar(24, 80), 'Z');
  EXPECT_EQ(frame.textRow(25), std::string(80, ' '));
  // 'B' stands in column 3, which starts at x 16. The pixel one to the right is tested by the
  // second-highest bit, 0x40.
  EXPECT_EQ(frame.pixel(16 + 1, 4), (kFontCp437['B'][4] & 0x40) ? 15 : 0);
  EXPECT_EQ(litIn(0, 0, 639, 15), litIn(16, 0, 23, 15));  // 'A' is gone, 'B' is in row 1
  // Row 25 covers y 384 to 399 and must be blank after the scroll, or the old 'Z' would show
  // twice.
  EXPECT_EQ(litIn(0, 384, 639, 399), 0);
}

// A line lights one pixel for each step along its longer direction, plus one: from (10, 10) to
// (20, 15) that is 10 + 1 = 11. Drawing it from the other end gives the same count.
TEST_F(FramebufferTest, LinesIncludeTheirEndPoints) {
  struct Case {
    int x1, y1, x2, y2, pixels;
  };
  for (Case c : {Case{10, 10, 20, 15, 11}, Case{20, 15, 10, 10, 11}, Case{5, 40, 8, 100, 61},
                 Case{50, 50, 50, 50, 1}, Case{0, 479, 639, 0, 640}}) {
    // A fresh frame for each case keeps earlier lines out of the count.
    Framebuffer f;
    f.setMode(ScreenMode::Graphics);
    f.drawLine(c.x1, c.y1, c.x2, c.y2, 10);
    EXPECT_EQ(f.pixel(c.x1, c.y1), 10);
    EXPECT_EQ(f.pixel(c.x2, c.y2), 10);
    int lit = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) lit += f.pixel(x, y) != 0;
    EXPECT_EQ(lit, c.pixels) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
  // A 45 degree line steps diagonally.
  frame.drawLine(100, 100, 104, 104, 7);
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(frame.pixel(100 + i, 100 + i), 7);
}

TEST_F(FramebufferTest, BoxIsAnOutline) {
  frame.drawBox(30, 20, 10, 40, 10);  // corners in any order
  // The box is 21 pixels wide and high. The top and bottom take 21 each, and the sides add 19 each
  // because the corners are already counted.
  EXPECT_EQ(litIn(10, 20, 30, 40), 2 * 21 + 2 * 19);
  EXPECT_EQ(litIn(11, 21, 29, 39), 0);
  EXPECT_EQ(litOnScreen(), 2 * 21 + 2 * 19);
  for (auto [x, y] : {std::pair{10, 20}, {30, 20}, {10, 40}, {30, 40}, {20, 20}, {10, 30}}) {
    EXPECT_EQ(frame.pixel(x, y), 10) << x << "," << y;
  }
}

TEST_F(FramebufferTest, EverythingOutsideTheScreenIsClipped) {
  frame.setPixel(-1, 0, 15);
  frame.setPixel(640, 0, 15);
  frame.setPixel(0, 480, 15);
  // The extreme coordinates would overflow if an offset were computed before the bounds check.
  frame.setPixel(INT_MIN, INT_MAX, 15);
  EXPECT_EQ(frame.pixel(-1, -1), 0);
  EXPECT_EQ(frame.pixel(INT_MAX, 0), 0);
  for (auto [row, column] : {std::pair{0, 1}, {31, 1}, {1, 0}, {1, 81}, {INT_MIN, INT_MAX}}) {
    frame.putChar(row, column, 'X');
  }
  // Rows outside the grid read as 80 blanks, and cells outside it as 0.
  EXPECT_EQ(frame.textRow(0), std::string(80, ' '));
  EXPECT_EQ(frame.textRow(31), std::string(80, ' '));
  EXPECT_EQ(frame.cellChar(-5, 200), 0);
  frame.drawLine(-1000, 2000, -10, 3000, 15);  // wholly off screen
  EXPECT_EQ(litOnScreen(), 0);

  // Far-off end points still draw the visible part, exactly where it lies.
  frame.drawLine(INT_MIN, 5, INT_MAX, 5, 12);
  EXPECT_EQ(litIn(0, 5, 639, 5), 640);
  EXPECT_EQ(litOnScreen(), 640);
  frame.clear();
  frame.drawLine(-100, -100, 700, 700, 9);
  // Clipping must not shift the line: every visible pixel still has equal x and y. The screen's
  // 480 lines limit the count.
  for (int i = 0; i < 480; ++i) ASSERT_EQ(frame.pixel(i, i), 9) << i;
  EXPECT_EQ(litOnScreen(), 480);
  frame.clear();
  frame.drawBox(-5, -5, 639, 479, 3);  // only the right and bottom sides are on screen
  // The right side has 480 pixels and the bottom 640, with the corner they share counted once.
  EXPECT_EQ(litOnScreen(), 640 + 480 - 1);
  frame.drawBox(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 3);
  // All four sides of the huge box lie off screen, so the count stays as it was.
  EXPECT_EQ(litOnScreen(), 640 + 480 - 1);
}

// Only a change of the value is required, not a particular step, so callers can compare it for
// inequality but should not count drawings with it.
TEST_F(FramebufferTest, GenerationChangesWithEveryDrawing) {
  std::uint64_t before = frame.generation();
  frame.putChar(1, 1, 'A');
  EXPECT_NE(frame.generation(), before);
  before = frame.generation();
  frame.drawLine(0, 0, 5, 5, 1);
  EXPECT_NE(frame.generation(), before);
  before = frame.generation();
  frame.clear();
  EXPECT_NE(frame.generation(), before);
}

TEST(FontTest, GlyphsAreDistinctWhereTheyMustBe) {
  auto glyph = [](int code) {
    // The 16 bytes are copied into a vector so that glyphs are compared by content and not by
    // address.
    return std::vector<std::uint8_t>(kFontCp437[code], kFontCp437[code] + 16);
  };
  auto blank = std::vector<std::uint8_t>(16, 0);
  EXPECT_EQ(glyph(0), blank);
  EXPECT_EQ(glyph(32), blank);
  EXPECT_NE(glyph('A'), glyph('B'));
  EXPECT_NE(glyph('A'), blank);
  // Codes 24 to 27 are the four arrows; each is compared with those after it, which covers every
  // pair.
  for (int code = 24; code <= 27; ++code) {
    EXPECT_NE(glyph(code), blank) << code;
    for (int other = code + 1; other <= 27; ++other) EXPECT_NE(glyph(code), glyph(other));
  }
  // Box drawing reaches the cell edges so frames join up.
  EXPECT_EQ(kFontCp437[0xC4][7] | kFontCp437[0xC4][8], 0xFF);
  // The vertical line must reach the first and last pixel line of its cell, or stacked cells would
  // show gaps.
  EXPECT_NE(kFontCp437[0xB3][0], 0);
  EXPECT_NE(kFontCp437[0xB3][15], 0);
}

// Low codes map to their graphic symbols and not to control characters, so 1 is U+263A; code 0
// stays 0.
TEST(Cp437Test, CodesMapToTheirCharacters) {
  struct Case {
    int code;
    char32_t unicode;
  };
  for (Case c : {Case{0, 0x0000}, {1, 0x263A},    {24, 0x2191},   {25, 0x2193},   {26, 0x2192},
                 {27, 0x2190},    {'A', 'A'},     {'~', '~'},     {127, 0x2302},  {0x80, 0x00C7},
                 {0x9E, 0x20A7},  {0xB0, 0x2591}, {0xB3, 0x2502}, {0xC4, 0x2500}, {0xC9, 0x2554},
                 {0xDB, 0x2588},  {0xE1, 0x00DF}, {0xE6, 0x00B5}, {0xFE, 0x25A0}, {0xFF, 0x00A0}}) {
    EXPECT_EQ(cp437ToUnicode(static_cast<std::uint8_t>(c.code)), c.unicode) << c.code;
  }
}

TEST(PngTest, WritesTheScreenThroughThePalette) {
  Framebuffer frame;
  frame.setMode(ScreenMode::Graphics);
  frame.setPixel(0, 0, 14);
  frame.setPixel(639, 479, 6);
  // The process id in the name keeps test runs at the same time from sharing a file.
  const auto path = std::filesystem::temp_directory_path() /
                    ("talvor_png_test_" + std::to_string(::getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(writePng(frame, path.string(), error)) << error;

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 480u);
  // The format has to be set before the buffer is sized, as PNG_IMAGE_SIZE depends on it.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
  std::filesystem::remove(path);
  // Colour 14 is bright yellow. The next pixel must be black, which shows that the colour did not
  // spread.
  EXPECT_EQ((std::vector<int>{rgb[0], rgb[1], rgb[2]}), (std::vector<int>{0xFF, 0xFF, 0x55}));
  EXPECT_EQ((std::vector<int>{rgb[3], rgb[4], rgb[5]}), (std::vector<int>{0, 0, 0}));
  // The last three bytes are the bottom right pixel, drawn in colour 6, which is brown.
  std::size_t last = rgb.size() - 3;
  EXPECT_EQ((std::vector<int>{rgb[last], rgb[last + 1], rgb[last + 2]}),
            (std::vector<int>{0xAA, 0x55, 0x00}));
}

TEST(PngTest, ReportsAFileThatCannotBeWritten) {
  Framebuffer frame;
  std::string error;
  // The directory does not exist, so opening the file fails, and the message must name the path.
  EXPECT_FALSE(writePng(frame, "/nonexistent-dir/screen.png", error));
  EXPECT_NE(error.find("/nonexistent-dir/screen.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace talvor
