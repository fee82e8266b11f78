/*
 * Cleans text for the other layers; each function returns a new string and leaves the caller's
 * text as it was.
 */
#include "text/text_helpers.h"

#include <cctype>

namespace talvor {

std::string upperCased(std::string text) {
  // std::toupper is undefined for negative values, so each byte passes through unsigned char
  // first.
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

}  // namespace talvor
