/*
 * Returns cleaned or converted copies of text, leaving the caller's string as it was; no function
 * here relies on another.
 */
#include "text/text_helpers.h"

#include <cctype>

namespace talvor {

std::string upperCased(std::string text) {
  // The cast to unsigned char keeps bytes above 127 from reaching toupper as negative values,
  // which is undefined.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string trimBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string withoutControlBytes(const std::string& text) {
  std::string kept;
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 32) kept += c;
  return kept;
}

std::string shownText(const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  std::string shown;
  for (const char byte : text) {
    const auto c = static_cast<unsigned char>(byte);
    if (c < 32 || c > 126) {
      shown += '<';
      // High four bits first, then the low four: byte 27 becomes <1b>.
      shown += kHex[c >> 4];
      shown += kHex[c & 15];
      shown += '>';
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

}  // namespace talvor
