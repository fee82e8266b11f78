// Code page 437, the character set of the text screen.
#pragma once

#include <cstdint>

namespace talvor {

// The Unicode character that code page 437 code `code` stands for.
char32_t cp437ToUnicode(std::uint8_t code);

}  // namespace talvor
