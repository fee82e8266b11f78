#include "platform/terminal/cell_picture.h"

#include <array>

#include "platform/cp437.h"

namespace talvor {

namespace {

constexpr int kW = Framebuffer::kCellWidth;
constexpr int kH = Framebuffer::kCellHeight;

enum Arm : unsigned { kLeft = 1, kRight = 2, kUp = 4, kDown = 8 };

// The frame's light box-drawing characters by the arms that leave the cell.
constexpr std::array<char32_t, 16> kLineCharacters = {
    U' ',      U'\u2574', U'\u2576', U'\u2500', U'\u2575', U'\u2518', U'\u2514', U'\u2534',
    U'\u2577', U'\u2510', U'\u250C', U'\u252C', U'\u2502', U'\u2524', U'\u251C', U'\u253C',
};

char asciiForArms(unsigned arms) {
  const bool across = arms & (kLeft | kRight);
  const bool upright = arms & (kUp | kDown);
  if (across && upright) return '+';
  return across ? '-' : '|';
}

struct Cell {
  const Framebuffer& frame;
  int left;
  int top;

  std::uint8_t at(int x, int y) const {
    return frame.pixels()[(top + y) * Framebuffer::kWidth + left + x];
  }
  // A pixel of a neighbouring cell, by local coordinates just outside this one.
  bool litOutside(int x, int y) const {
    const int gx = left + x;
    const int gy = top + y;
    if (gx < 0 || gy < 0 || gx >= Framebuffer::kWidth || gy >= Framebuffer::kHeight) return false;
    return frame.pixel(gx, gy) != 0;
  }
};

// The arms of a frame line through the cell: the lit pixels, all of the frame's colour, lie on
// one pixel row and one pixel column, and an arm is a line that goes on into the next cell.
// 0 when the pixels are anything else.
unsigned frameArms(const Cell& cell) {
  int rowCount[kH] = {};
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const std::uint8_t colour = cell.at(x, y);
      if (colour == 0) continue;
      if (colour != kFrameLineColour) return 0;
      ++rowCount[y];
    }
  int lineRow = 0;
  for (int y = 1; y < kH; ++y)
    if (rowCount[y] > rowCount[lineRow]) lineRow = y;
  int lineColumn = -1;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      if (cell.at(x, y) == 0 || y == lineRow) continue;
      if (lineColumn >= 0 && x != lineColumn) return 0;
      lineColumn = x;
    }
  unsigned arms = 0;
  for (int y = 0; y < kH; ++y) {
    if (cell.at(0, y) && cell.litOutside(-1, y)) arms |= kLeft;
    if (cell.at(kW - 1, y) && cell.litOutside(kW, y)) arms |= kRight;
  }
  for (int x = 0; x < kW; ++x) {
    if (cell.at(x, 0) && cell.litOutside(x, -1)) arms |= kUp;
    if (cell.at(x, kH - 1) && cell.litOutside(x, kH)) arms |= kDown;
  }
  return arms;
}

// A line that ends one pixel into this cell (a line's end point drawn inclusively) says
// nothing about this cell.
bool onlyASpilledEndPoint(const Cell& cell, int lit, int x, int y) {
  if (lit != 1) return false;
  return (x == 0 && cell.litOutside(-1, y)) || (x == kW - 1 && cell.litOutside(kW, y)) ||
         (y == 0 && cell.litOutside(x, -1)) || (y == kH - 1 && cell.litOutside(x, kH));
}

// Braille dot numbers by position: dots 1-3 and 7 down the left, 4-6 and 8 down the right.
constexpr unsigned kBrailleBit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

// Dots of 4 x 4 pixels each; a dot shows where at least two of its pixels are lit, or any one
// when nothing else would show.
unsigned brailleDots(const Cell& cell) {
  unsigned strong = 0;
  unsigned weak = 0;
  for (int dy = 0; dy < 4; ++dy)
    for (int dx = 0; dx < 2; ++dx) {
      int lit = 0;
      for (int y = dy * 4; y < dy * 4 + 4; ++y)
        for (int x = dx * 4; x < dx * 4 + 4; ++x) lit += cell.at(x, y) != 0;
      if (lit >= 2) strong |= kBrailleBit[dy][dx];
      if (lit >= 1) weak |= kBrailleBit[dy][dx];
    }
  return strong != 0 ? strong : weak;
}

char asciiForCharacter(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<char>(c);
  if (c == 0 || c == 0xA0) return ' ';
  if (c == U'\u2500' || c == U'\u2550') return '-';
  if (c == U'\u2502' || c == U'\u2551') return '|';
  if (c >= 0x2500 && c <= 0x256C) return '+';
  return '?';
}

}  // namespace

CellPicture pictureOfCell(const Framebuffer& frame, int row, int column, bool unicode) {
  const Cell cell{frame, (column - 1) * kW, (row - 1) * kH};
  // The colour most of the lit pixels have.
  int counts[16] = {};
  int lit = 0;
  int litX = 0;
  int litY = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const std::uint8_t colour = cell.at(x, y) & 15;
      if (colour == 0) continue;
      ++counts[colour];
      ++lit;
      litX = x;
      litY = y;
    }
  CellPicture picture;
  if (lit == 0) return picture;
  int best = 1;
  for (int colour = 2; colour < 16; ++colour)
    if (counts[colour] > counts[best]) best = colour;
  picture.colour = static_cast<std::uint8_t>(best);

  const std::uint8_t code = frame.cellChar(row, column);
  if (code != 0 && code != ' ' && code != 0xFF) {
    const char32_t c = cp437ToUnicode(code);
    picture.character = unicode ? c : static_cast<char32_t>(asciiForCharacter(c));
    return picture;
  }
  if (onlyASpilledEndPoint(cell, lit, litX, litY)) return CellPicture{};
  if (const unsigned arms = frameArms(cell); arms != 0) {
    picture.character = unicode ? kLineCharacters[arms] : static_cast<char32_t>(asciiForArms(arms));
    return picture;
  }
  const unsigned dots = brailleDots(cell);
  if (unicode) {
    picture.character = 0x2800 + dots;
  } else {
    // Only the bottom dots: the line editors' cursor.
    picture.character = (dots & ~0xC0u) == 0 ? U'_' : U'*';
  }
  return picture;
}

}  // namespace talvor
