/*
 * Reads a framebuffer row cell by cell into UTF-8, so the result can hold more bytes than the row
 * has columns. An empty cell (code 0) becomes a space, which keeps the columns aligned.
 */
#include "tools/screen_text.h"

#include "platform/cp437.h"

namespace talvor::runner {

namespace {
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // Three bytes reach up to U+FFFF: U+2588 gives E2 96 88.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}
}  // namespace

std::string screenRowText(const Framebuffer& frame, int row) {
  std::string text;
  for (int column = 1; column <= Framebuffer::kColumns; ++column) {
    std::uint8_t code = frame.cellChar(row, column);
    if (code == 0) {
      text += ' ';
    } else if (code >= 32 && code < 127) {
      text += static_cast<char>(code);
    } else {
      appendUtf8(text, cp437ToUnicode(code));
    }
  }
  return text;
}

}  // namespace talvor::runner
