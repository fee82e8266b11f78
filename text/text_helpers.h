// Small text work shared by every layer: case, beginnings and ends, blanks.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

namespace talvor {

// The text with its ASCII letters in upper case.
std::string upperCased(std::string text);

inline bool startsWith(std::string_view text, std::string_view start) {
  return text.starts_with(start);
}

inline bool endsWith(std::string_view text, std::string_view tail) {
  return text.ends_with(tail);
}

inline bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

inline bool isOneOf(std::string_view text, std::initializer_list<std::string_view> choices) {
  return std::find(choices.begin(), choices.end(), text) != choices.end();
}

// The text without leading and trailing blanks (spaces only).
std::string trimBlanks(const std::string& text);

// The text without bytes below 32: in a file's text they would reach the receiver as control
// bytes (a CR ends a command early and lets the rest act as another).
std::string withoutControlBytes(const std::string& text);

// The text as a message may show it: bytes that are not printable are written <hh>, so that
// an argument or a file cannot send control sequences to the terminal.
std::string shownText(const std::string& text);

}  // namespace talvor
