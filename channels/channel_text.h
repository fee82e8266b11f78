// Small text tests the channel fields are compared by.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace talvor::channel_text {

inline std::string upper(std::string text) {
  // toupper is undefined for negative values other than EOF, so a char above 127 must pass through
  // unsigned char first.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

inline bool startsWith(std::string_view text, std::string_view start) {
  return text.starts_with(start);
}

inline bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

inline std::string trimBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Text of blanks alone ends here, since substr would throw on npos; "  AB " gives first 2 and
  // length 2.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace talvor::channel_text
