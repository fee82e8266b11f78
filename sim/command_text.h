// Reading the text of commands.
#pragma once

#include <optional>
#include <string_view>

namespace sim {

inline bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Digits with blanks before or after them (" 5", "005", "12 "); at most four digits.
std::optional<int> readWholeNumber(std::string_view text);

}  // namespace sim
