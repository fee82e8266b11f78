// What one terminal cell shows for one cell of the framebuffer's text grid: its character,
// or for drawn pixels a line-drawing character (frames) or braille dots (everything else).
#pragma once

#include <cstdint>

#include "platform/framebuffer.h"

namespace talvor {

struct CellPicture {
  char32_t character = U' ';
  std::uint8_t colour = Framebuffer::kWhite;  // palette index of the foreground; black behind

  bool operator==(const CellPicture&) const = default;
};

// The colour the frames are drawn in; its lines become line-drawing characters.
constexpr std::uint8_t kFrameLineColour = 10;

// The picture of cell (row, column), from 1. Without Unicode only ASCII comes out: "-", "|"
// and "+" for frame lines, "*" for dots, "?" for characters ASCII lacks.
CellPicture pictureOfCell(const Framebuffer& frame, int row, int column, bool unicode);

}  // namespace talvor
