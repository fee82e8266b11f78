/*
 * Keeps the screen as two buffers: a palette index for each pixel and a character code for each
 * text cell. Text calls update both, while lines, boxes and single pixels touch the pixels alone,
 * so the cells still report the last character put there. Each visible change raises generation_,
 * which tells a front end that there is something new to present. Text rows and columns count from
 * 1, pixel coordinates from 0.
 */
#include "platform/framebuffer.h"

#include <algorithm>
#include <cstdlib>

namespace talvor {

// Pixels hold indices into this table; the drawing calls mask colours with 15, so an index stays
// within its sixteen entries.
const std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

namespace {

// Takes long long so that drawLine can test far-off coordinates before they are narrowed to an
// index.
bool onScreen(long long x, long long y) {
  return x >= 0 && x < Framebuffer::kWidth && y >= 0 && y < Framebuffer::kHeight;
}

// The pixel of the minor axis at `step` along the major one: the exact value rounded, which
// is what Bresenham's error term arrives at, but reachable without walking from the start.
long long minorAt(long long start, long long direction, long long step, long long major,
                  long long minor) {
  // A line of a single point has no major length, and the division below would be by zero.
  if (major == 0) return start;
  using Wide = __int128;
  // Adding half the divisor rounds to nearest, halves upwards: step 5 of major 10, minor 3 is 1.5,
  // and (30 + 10) / 20 gives 2. With int end points the doubled product can pass 64 bits, hence
  // the wider type.
  Wide offset = (Wide{2} * step * minor + major) / (Wide{2} * major);
  return start + direction * static_cast<long long>(offset);
}

}  // namespace

Framebuffer::Framebuffer() = default;

void Framebuffer::setMode(ScreenMode mode) {
  mode_ = mode;
  clear();
}

// Raises the generation even when the screen was already blank.
void Framebuffer::clear() {
  pixels_.fill(kBlack);
  cells_.fill(0);
  ++generation_;
}

void Framebuffer::putChar(int row, int column, std::uint8_t code, std::uint8_t colour) {
  if (row < 1 || row > rows() || column < 1 || column > kColumns) return;
  const std::uint8_t* glyph = kFontCp437[code];
  const int left = (column - 1) * kCellWidth;
  const int top = (row - 1) * kCellHeight;
  // Screens are redrawn in place many times a second (the prompt line at every key poll);
  // only a real change counts, so that the front end presents only then.
  bool changed = false;
  for (int y = 0; y < kCellHeight; ++y) {
    std::uint8_t* line = &pixels_[static_cast<std::size_t>((top + y) * kWidth + left)];
    for (int x = 0; x < kCellWidth; ++x) {
      // The top bit is the leftmost pixel: a glyph byte of 0xC0 lights x 0 and 1. Unlit pixels are
      // written black, so a character wipes whatever was in its cell.
      std::uint8_t value =
          (glyph[y] & (0x80u >> x)) ? static_cast<std::uint8_t>(colour & 15) : kBlack;
      changed = changed || line[x] != value;
      line[x] = value;
    }
  }
  // Stored even when no pixel changed, as when another code with the same shape replaces the old
  // one.
  cells_[static_cast<std::size_t>((row - 1) * kColumns + (column - 1))] = code;
  if (changed) ++generation_;
}

void Framebuffer::scrollUp() {
  const int textRows = rows();
  const int rowPixels = kCellHeight * kWidth;
  // The ranges overlap, which a forward copy allows because the destination lies before the
  // source. Pixels below the last text row stay where they are.
  std::copy(pixels_.begin() + rowPixels, pixels_.begin() + textRows * rowPixels, pixels_.begin());
  std::fill(pixels_.begin() + (textRows - 1) * rowPixels, pixels_.begin() + textRows * rowPixels,
            kBlack);
  std::copy(cells_.begin() + kColumns, cells_.begin() + textRows * kColumns, cells_.begin());
  std::fill(cells_.begin() + (textRows - 1) * kColumns, cells_.begin() + textRows * kColumns, 0);
  ++generation_;
}

void Framebuffer::setPixel(int x, int y, std::uint8_t colour) {
  if (!onScreen(x, y)) return;
  std::uint8_t& pixel = pixels_[static_cast<std::size_t>(y * kWidth + x)];
  if (pixel == (colour & 15)) return;
  pixel = colour & 15;
  ++generation_;
}

std::uint8_t Framebuffer::pixel(int x, int y) const {
  return onScreen(x, y) ? pixels_[static_cast<std::size_t>(y * kWidth + x)] : 0;
}

void Framebuffer::drawLine(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  const long long dx = std::llabs(static_cast<long long>(x2) - x1);
  const long long dy = std::llabs(static_cast<long long>(y2) - y1);
  const long long sx = x2 >= x1 ? 1 : -1;
  const long long sy = y2 >= y1 ? 1 : -1;
  colour &= 15;
  // Walk only the steps whose major coordinate is on the screen, so far-off end points cost
  // nothing.
  const bool xMajor = dx >= dy;
  const long long major = xMajor ? dx : dy;
  const long long minor = xMajor ? dy : dx;
  const long long start = xMajor ? x1 : y1;
  const long long direction = xMajor ? sx : sy;
  const long long limit = xMajor ? kWidth - 1 : kHeight - 1;
  // Steps i with 0 <= start + direction * i <= limit.
  long long first = direction > 0 ? -start : start - limit;
  long long last = direction > 0 ? limit - start : start;
  first = std::max(first, 0LL);
  last = std::min(last, major);
  bool changed = false;
  for (long long i = first; i <= last; ++i) {
    long long along = start + direction * i;
    long long across = xMajor ? minorAt(y1, sy, i, major, minor) : minorAt(x1, sx, i, major, minor);
    long long x = xMajor ? along : across;
    long long y = xMajor ? across : along;
    // The range above bounds only the major axis; the other coordinate can still be off the
    // screen.
    if (!onScreen(x, y)) continue;
    std::uint8_t& pixel = pixels_[static_cast<std::size_t>(y * kWidth + x)];
    changed = changed || pixel != colour;
    pixel = colour;
  }
  // Raised once for the whole line, and not at all when it was already there in this colour.
  if (changed) ++generation_;
}

// The corners may come in any order, since drawLine walks either way; each side is clipped by
// itself.
void Framebuffer::drawBox(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  drawLine(x1, y1, x2, y1, colour);
  drawLine(x2, y1, x2, y2, colour);
  drawLine(x2, y2, x1, y2, colour);
  drawLine(x1, y2, x1, y1, colour);
}

std::string Framebuffer::textRow(int row) const {
  std::string text(kColumns, ' ');
  if (row < 1 || row > kRows) return text;
  for (int column = 0; column < kColumns; ++column) {
    std::uint8_t code = cells_[static_cast<std::size_t>((row - 1) * kColumns + column)];
    // Code 0, as clear leaves it, reads as a space; other codes are returned as raw code page
    // bytes, not UTF-8.
    if (code != 0) text[static_cast<std::size_t>(column)] = static_cast<char>(code);
  }
  return text;
}

// 0 means either a position off the screen or a cell with nothing written since it was cleared.
std::uint8_t Framebuffer::cellChar(int row, int column) const {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) return 0;
  return cells_[static_cast<std::size_t>((row - 1) * kColumns + (column - 1))];
}

}  // namespace talvor
