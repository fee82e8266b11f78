#include "platform/sdl/failure_window.h"

#include <SDL.h>

namespace talvor {

void showFailureWindow(const std::string& title, const std::string& message) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace talvor
