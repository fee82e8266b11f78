#include "platform/sdl/sdl_screen.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

#include <algorithm>
#include <cstring>

namespace talvor {

namespace {

constexpr int kWidth = Framebuffer::kWidth;
constexpr int kHeight = Framebuffer::kHeight;
// Room left on the desktop for the title bar, borders and panels.
constexpr int kMarginX = 32;
constexpr int kMarginY = 96;

std::string sdlError(const char* what) {
  return std::string(what) + ": " + SDL_GetError();
}

// The largest whole scale at which the window still fits the desktop; at least 1.
int windowScale() {
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return 1;
  int scale = std::min((desktop.w - kMarginX) / kWidth, (desktop.h - kMarginY) / kHeight);
  return std::max(scale, 1);
}

// Drivers that show nothing: no accelerated renderer, and no GL wanted for the window surface.
bool headlessDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// The video drivers that show a window to someone. Left to itself SDL would end on its
// offscreen driver and the program would run on unseen; a driver named in SDL_VIDEODRIVER
// is still taken as asked.
std::string desktopDrivers() {
  std::string drivers;
  const char* x11 = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  if (x11 && *x11) drivers += "x11,";
  if (wayland && *wayland) drivers += "wayland,";
  return drivers + "kmsdrm";
}

std::string extendedFor(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_HOME:
      return keys::extended(keys::kHome);
    case SDLK_UP:
      return keys::extended(keys::kUp);
    case SDLK_PAGEUP:
      return keys::extended(keys::kPgUp);
    case SDLK_LEFT:
      return keys::extended(keys::kLeft);
    case SDLK_RIGHT:
      return keys::extended(keys::kRight);
    case SDLK_END:
      return keys::extended(keys::kEnd);
    case SDLK_DOWN:
      return keys::extended(keys::kDown);
    case SDLK_PAGEDOWN:
      return keys::extended(keys::kPgDn);
    default:
      return "";
  }
}

}  // namespace

SdlScreen::SdlScreen() = default;

SdlScreen::~SdlScreen() {
  closeWindow();
}

void SdlScreen::showMode(ScreenMode mode) {
  if (mode == ScreenMode::Graphics && !window_) openWindow();
}

void SdlScreen::checkDisplay() {
  startVideo();
}

void SdlScreen::startVideo() {
  if (videoStarted_) return;
  // Signals stay the program's own business, not turned into window-close events.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const std::string drivers = asked && *asked ? asked : desktopDrivers();
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw DisplayUnavailable{"tried the SDL video driver " + drivers + ": " + SDL_GetError()};
  }
  videoStarted_ = true;
}

void SdlScreen::openWindow() {
  startVideo();
  headless_ = headlessDriver();
  // A 640 x 480 picture needs no GL: the window surface is drawn by the driver itself (shared
  // memory under X11), where SDL would otherwise emulate it with a GL renderer that maps a
  // whole software GL stack under a software X server. A user who wants a renderer names one
  // in SDL_RENDER_DRIVER (or sets SDL_FRAMEBUFFER_ACCELERATION).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const char* renderDriver = SDL_getenv("SDL_RENDER_DRIVER");
  const bool rendererAsked = renderDriver && *renderDriver && !headless_;

  const int scale = windowScale();
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kWidth * scale, kHeight * scale, SDL_WINDOW_RESIZABLE);
  if (!window_) {
    std::string reason = sdlError("cannot open the window");
    closeWindow();
    throw DisplayUnavailable{reason};
  }
  SDL_SetWindowMinimumSize(window_, kWidth, kHeight);

  image_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!image_) {
    std::string reason = sdlError("cannot make the screen image");
    closeWindow();
    throw DisplayUnavailable{reason};
  }
  SDL_FillRect(image_, nullptr, 0);

  if (rendererAsked) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_) {
    SDL_RenderSetLogicalSize(renderer_, kWidth, kHeight);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kWidth, kHeight);
    if (!texture_) {
      // Without a texture the renderer is of no use; the window surface still is.
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
  }
  SDL_StartTextInput();
  keepRunWhenDisplayLost();
  redraw();
}

void SdlScreen::keepRunWhenDisplayLost() {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11 ||
      info.info.x11.display == nullptr)
    return;
  // Xlib's own handler ends the process before the exit handler is asked.
  XSetIOErrorHandler([](::Display*) { return 0; });
  XSetIOErrorExitHandler(
      info.info.x11.display, [](::Display*, void* screen) { displayLost(screen); }, this);
#endif
}

void SdlScreen::displayLost(void* screen) {
  auto* self = static_cast<SdlScreen*>(screen);
  self->displayLost_ = true;
  self->quitRequested_ = true;
}

void SdlScreen::closeWindow() {
  // A window system that has gone has nothing left to close: SDL would wait for ever for the
  // window's unmapping, and Xlib end the process as it closed the connections.
  if (!displayLost_) {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
  }
  if (image_) SDL_FreeSurface(image_);
  texture_ = nullptr;
  renderer_ = nullptr;
  image_ = nullptr;
  window_ = nullptr;
  if (videoStarted_ && !displayLost_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // SDL keeps its drivers' state until it is shut down entirely; do so when nothing else
    // of the program uses it.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
  videoStarted_ = false;
}

void SdlScreen::present(const Framebuffer& frame) {
  if (!window_) return;
  const std::uint8_t* source = frame.pixels();
  auto* base = static_cast<std::uint8_t*>(image_->pixels);
  for (int y = 0; y < kHeight; ++y) {
    auto* line = reinterpret_cast<std::uint32_t*>(base + y * image_->pitch);
    for (int x = 0; x < kWidth; ++x) line[x] = 0xFF000000u | kPalette[source[y * kWidth + x] & 15];
  }
  if (texture_) SDL_UpdateTexture(texture_, nullptr, image_->pixels, image_->pitch);
  redraw();
}

void SdlScreen::redraw() {
  if (!window_) return;
  if (renderer_) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    return;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;  // Nothing to draw on: the window stays, keys still work.
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  int scale = std::max(1, std::min(surface->w / kWidth, surface->h / kHeight));
  SDL_Rect target{(surface->w - kWidth * scale) / 2, (surface->h - kHeight * scale) / 2,
                  kWidth * scale, kHeight * scale};
  SDL_BlitScaled(image_, nullptr, surface, &target);
  SDL_UpdateWindowSurface(window_);
}

std::vector<std::string> SdlScreen::keysFromEvent(const SDL_Event& event) {
  std::vector<std::string> result;
  if (event.type == SDL_TEXTINPUT) {
    for (const char* c = event.text.text; *c; ++c) {
      auto byte = static_cast<unsigned char>(*c);
      // Bytes of UTF-8 sequences are all above 127, so non-ASCII characters drop out whole.
      if (byte >= 32 && byte <= 126) result.emplace_back(1, *c);
    }
  } else if (event.type == SDL_KEYDOWN) {
    const SDL_Keysym& key = event.key.keysym;
    switch (key.sym) {
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        result.emplace_back(1, keys::kEnter);
        break;
      case SDLK_BACKSPACE:
        result.emplace_back(1, keys::kBackspace);
        break;
      case SDLK_ESCAPE:
        result.emplace_back(1, keys::kEsc);
        break;
      case SDLK_TAB:
        result.emplace_back(1, keys::kTab);
        break;
      default: {
        std::string extended = extendedFor(key.sym);
        if (!extended.empty()) result.push_back(extended);
      }
    }
  }
  return result;
}

void SdlScreen::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quitRequested_ = true;
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          quitRequested_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
          redraw();
          break;
        default:
          break;
      }
      return;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
      handleMouse(event);
      return;
    default:
      for (std::string& key : keysFromEvent(event)) {
        keys_.push(std::move(key));
      }
  }
}

int SdlScreen::eventDescriptor() const {
  // A broken connection stays readable for ever.
  if (window_ == nullptr || displayLost_) return -1;
  if (window_ == descriptorWindow_) return descriptor_;
  descriptorWindow_ = window_;
  descriptor_ = -1;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window_, &info)) return -1;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11 && info.info.x11.display != nullptr)
    descriptor_ = XConnectionNumber(info.info.x11.display);
#endif
  return descriptor_;
}

void SdlScreen::pumpEvents() {
  if (!videoStarted_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
}

// Keys are also fetched here, so a loop that polls without waiting still sees them.
std::string SdlScreen::pollKey() {
  if (!keys_.hasKey()) pumpEvents();
  return keys_.take();
}

bool SdlScreen::keyWaiting() {
  if (!keys_.hasKey()) pumpEvents();
  return keys_.hasKey();
}

void SdlScreen::setTitle(const std::string& title) {
  if (title == title_) return;
  title_ = title;
  if (window_) SDL_SetWindowTitle(window_, title_.c_str());
}

std::string SdlScreen::pollEvent() {
  if (keys_.empty()) pumpEvents();
  return keys_.takeEvent();
}

std::optional<std::pair<int, int>> SdlScreen::screenPoint(int x, int y, int windowWidth,
                                                          int windowHeight) {
  // The picture is drawn centred at the largest whole scale that fits, as redraw() does.
  const int scale = std::max(1, std::min(windowWidth / kWidth, windowHeight / kHeight));
  const int left = (windowWidth - kWidth * scale) / 2;
  const int top = (windowHeight - kHeight * scale) / 2;
  if (x < left || y < top) return std::nullopt;
  const int px = (x - left) / scale;
  const int py = (y - top) / scale;
  if (px >= kWidth || py >= kHeight) return std::nullopt;
  return std::make_pair(px, py);
}

void SdlScreen::mouseAt(int windowX, int windowY) {
  // A renderer with a logical size already gives the picture's own coordinates.
  int width = kWidth, height = kHeight;
  if (!renderer_ && window_) SDL_GetWindowSize(window_, &width, &height);
  pointer_ = screenPoint(windowX, windowY, width, height);
}

void SdlScreen::handleMouse(const SDL_Event& event) {
  if (event.type == SDL_MOUSEMOTION) {
    mouseAt(event.motion.x, event.motion.y);
    return;
  }
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    mouseAt(event.button.x, event.button.y);
    if (event.button.button == SDL_BUTTON_LEFT && pointer_)
      keys_.push(keys::mouse(keys::MouseAction::Click, pointer_->first, pointer_->second));
    return;
  }
  if (event.type == SDL_MOUSEWHEEL && pointer_) {
    int turn = event.wheel.y;
    if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) turn = -turn;
    if (turn == 0) return;
    const auto action = turn > 0 ? keys::MouseAction::WheelUp : keys::MouseAction::WheelDown;
    keys_.push(keys::mouse(action, pointer_->first, pointer_->second));
  }
}

}  // namespace talvor
