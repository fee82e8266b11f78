// The window front end: shows the framebuffer in an SDL window and turns SDL key events into
// the program's key values. Single-threaded: every call comes from the program's one thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/framebuffer.h"
#include "platform/key_queue.h"
#include "platform/keyboard.h"
#include "platform/machine.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
union SDL_Event;

namespace talvor {

class SdlScreen : public Display, public ScreenHost, public Keyboard {
 public:
  SdlScreen();
  ~SdlScreen() override;
  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;

  // Opens the window at the first switch to graphics; throws DisplayUnavailable when SDL
  // has no video or no window for us. The window stays open on the text screen.
  void showMode(ScreenMode mode) override;
  // Starts SDL's video, which fails when there is no display to reach.
  void checkDisplay() override;
  void present(const Framebuffer& frame) override;

  std::string pollKey() override;
  bool keyWaiting() override;
  std::string pollEvent() override;
  void dropMouseEvents() override { keys_.dropMouseEvents(); }

  // Takes every SDL event that is waiting and returns at once; the platform wait calls it.
  void pumpEvents();
  // How many keys have arrived since the start; grows by one for every key queued.
  unsigned long keysArrived() const { return keys_.arrived(); }
  // True once the window has been closed, or the window system has gone (the X server ended
  // or the session was left).
  bool quitRequested() const { return quitRequested_; }
  bool windowOpen() const { return window_ != nullptr; }
  // The descriptor that becomes readable when the window system has events for us (the X11
  // connection), so a wait can sleep on it; -1 when there is none to be had.
  int eventDescriptor() const;
  // True when events may come without a descriptor to announce them: a window on a driver
  // with input. The offscreen and dummy drivers have none.
  bool needsPolling() const { return window_ != nullptr && !headless_; }

  // The key value an SDL event stands for, or "" when it is none of ours (exposed for tests).
  // Text input gives printable ASCII one character per key; everything else comes from the
  // key-down events, so no key is delivered twice.
  static std::vector<std::string> keysFromEvent(const SDL_Event& event);
  // The screen pixel under window point (x, y) of a window of that size, the picture centred
  // at a whole scale; none outside the picture (exposed for tests).
  static std::optional<std::pair<int, int>> screenPoint(int x, int y, int windowWidth,
                                                        int windowHeight);
  void setTitle(const std::string& title) override;

 private:
  void startVideo();
  void openWindow();
  void closeWindow();
  void handle(const SDL_Event& event);
  // Clicks of the left button and turns of the wheel, at the last place the pointer was seen.
  void handleMouse(const SDL_Event& event);
  void mouseAt(int windowX, int windowY);
  // Shows the last presented frame again, e.g. after the window was uncovered or resized.
  void redraw();
  // Xlib ends the process when its connection breaks; this ends the run as the close button
  // does instead, so that what the run holds is written first.
  void keepRunWhenDisplayLost();
  static void displayLost(void* screen);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  // The last frame as window pixels, kept for redraws and for the renderer-less fallback.
  SDL_Surface* image_ = nullptr;
  bool videoStarted_ = false;
  bool headless_ = false;
  bool quitRequested_ = false;
  bool displayLost_ = false;
  KeyQueue keys_;
  std::optional<std::pair<int, int>> pointer_;
  std::string title_ = "TALVOR";
  mutable SDL_Window* descriptorWindow_ = nullptr;
  mutable int descriptor_ = -1;
};

}  // namespace talvor
