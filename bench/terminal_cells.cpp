// The terminal front end's work for one full picture of the screen: every cell of the grid
// turned into its character, for a screen full of text, frames and dots.
#include <chrono>
#include <cstdio>

#include "platform/terminal/cell_picture.h"

int main() {
  using namespace talvor;
  Framebuffer frame;
  frame.setMode(ScreenMode::Graphics);
  for (int row = 20; row <= 28; ++row)
    for (int column = 1; column <= 80; ++column)
      frame.putChar(row, column, static_cast<std::uint8_t>('A' + column % 26));
  frame.drawBox(80, 140, 570, 290, kFrameLineColour);
  frame.drawBox(2, 140, 68, 176, kFrameLineColour);
  for (int x = 0; x < 640; x += 2) frame.drawLine(x, 100 - x % 37, x + 2, 100 - (x + 2) % 37, 12);
  constexpr int kRounds = 200;
  unsigned long sum = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < kRounds; ++round)
    for (int row = 1; row <= Framebuffer::kRows; ++row)
      for (int column = 1; column <= Framebuffer::kColumns; ++column)
        sum += pictureOfCell(frame, row, column, true).character;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("one full picture of the 80 x 30 grid: %.3f ms (checksum %lu)\n",
              1000.0 * seconds / kRounds, sum);
  return 0;
}
