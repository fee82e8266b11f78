#include "platform/sdl/failure_window.h"

#include <SDL.h>

namespace talvor {

namespace {

// SDL's own box on X11 does not wrap: lines are broken at blanks before they grow too wide.
std::string wrapped(const std::string& text, std::size_t width) {
  std::string out;
  std::size_t column = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of(" \n", start);
    const std::string word = text.substr(start, end == std::string::npos ? end : end - start);
    if (column > 0 && column + 1 + word.size() > width) {
      out += '\n';
      column = 0;
    } else if (column > 0) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    if (end == std::string::npos) break;
    if (text[end] == '\n') {
      out += '\n';
      column = 0;
    }
    start = end + 1;
  }
  return out;
}

}  // namespace

void showFailureWindow(const std::string& title, const std::string& message) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), wrapped(message, 64).c_str(),
                           nullptr);
}

}  // namespace talvor
