/*
 * Checks the SDL front end, from key events to the pixels in its window. Event translation is
 * tested directly on hand-made events. The window tests use SDL's offscreen driver: switching to
 * graphics opens the window, pumping moves queued SDL events into the screen's own key queue, and
 * polling takes them out one at a time. The last test covers a video driver that cannot start.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/sdl/sdl_screen.h"

namespace talvor {
namespace {

SDL_Event textEvent(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // The event is zeroed and the copy stops one byte short, so the text always ends in a null.
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);
  return event;
}

SDL_Event keyDown(SDL_Keycode sym) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = sym;
  return event;
}

using Keys = std::vector<std::string>;

// Printable characters come from text events, one string for each ASCII character, and only
// special keys come from key-down events. SDL sends both for a letter, so accepting both would
// enter it twice.
TEST(SdlKeysTest, EventsBecomeTheProgramsKeyValues) {
  struct Case {
    SDL_Event event;
    Keys keys;
  };
  const Case cases[] = {
      {textEvent("a"), {"a"}},
      {textEvent("A "), {"A", " "}},
      {textEvent("\xC3\xA9"), {}},  // a non-ASCII character is dropped whole
      {textEvent("x\xE2\x82\xACy"), {"x", "y"}},
      {keyDown(SDLK_RETURN), {"\r"}},
      {keyDown(SDLK_KP_ENTER), {"\r"}},
      {keyDown(SDLK_BACKSPACE), {"\b"}},
      {keyDown(SDLK_ESCAPE), {"\x1b"}},
      {keyDown(SDLK_TAB), {"\t"}},
      {keyDown(SDLK_HOME), {keys::extended(71)}},
      {keyDown(SDLK_UP), {keys::extended(72)}},
      {keyDown(SDLK_PAGEUP), {keys::extended(73)}},
      {keyDown(SDLK_LEFT), {keys::extended(75)}},
      {keyDown(SDLK_RIGHT), {keys::extended(77)}},
      {keyDown(SDLK_END), {keys::extended(79)}},
      {keyDown(SDLK_DOWN), {keys::extended(80)}},
      {keyDown(SDLK_PAGEDOWN), {keys::extended(81)}},
      {keyDown(SDLK_KP_9), {}},  // keypad digits come as text
      {keyDown(SDLK_a), {}},     // letters come only as text
      {keyDown(SDLK_SPACE), {}},
      {keyDown(SDLK_F1), {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SdlScreen::keysFromEvent(c.event), c.keys)
        << "event " << c.event.type << " key " << c.event.key.keysym.sym;
  }
}

// The offscreen driver needs no display, so the window path runs anywhere.
class SdlOffscreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL chooses its driver when video starts, so the hint must be set before showMode opens a
    // window. Override priority also beats the environment variable.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  }
  // Hints are global to the process and would otherwise carry over into later tests.
  void TearDown() override { SDL_ResetHints(); }
};

TEST_F(SdlOffscreenTest, WindowOpensAtGraphicsAndShowsTheFrame) {
  SdlScreen screen;
  screen.showMode(ScreenMode::Text);
  // Text mode alone opens no window, and polling for a key still works without one.
  EXPECT_FALSE(screen.windowOpen());
  EXPECT_EQ(screen.pollKey(), "");
  screen.showMode(ScreenMode::Graphics);
  ASSERT_TRUE(screen.windowOpen());

  Framebuffer frame;
  frame.setMode(ScreenMode::Graphics);
  frame.setPixel(3, 2, 14);
  screen.present(frame);
  // SDL numbers windows from 1, so this finds the window without asking the screen for it.
  SDL_Window* window = SDL_GetWindowFromID(1);
  ASSERT_NE(window, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(window), "TALVOR");
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  // The window must be a whole multiple of 640 by 480, or the scale worked out below would be
  // wrong.
  EXPECT_EQ(width % 640, 0);
  EXPECT_EQ(width * 3, height * 4);
  // With a software renderer the window surface holds what was shown.
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  const int scale = width / 640;
  // Starts at zero because a pixel may fill fewer than four bytes. At scale 2, frame pixel (3, 2)
  // is read at window pixel (6, 4).
  Uint32 value = 0;
  std::memcpy(&value,
              static_cast<Uint8*>(surface->pixels) + 2 * scale * surface->pitch +
                  3 * scale * surface->format->BytesPerPixel,
              surface->format->BytesPerPixel);
  Uint8 r, g, b;
  SDL_GetRGB(value, surface->format, &r, &g, &b);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{0xFF, 0xFF, 0x55}));
  screen.showMode(ScreenMode::Text);
  // Going back to text mode leaves the window open.
  EXPECT_TRUE(screen.windowOpen());
}

TEST_F(SdlOffscreenTest, KeysArriveInOrderAndCloseIsSeen) {
  SdlScreen screen;
  screen.showMode(ScreenMode::Graphics);
  SDL_Event text = textEvent("ok");
  SDL_Event enter = keyDown(SDLK_RETURN);
  SDL_Event left = keyDown(SDLK_LEFT);
  SDL_PushEvent(&text);
  SDL_PushEvent(&enter);
  SDL_PushEvent(&left);
  screen.pumpEvents();
  // Three events make four keys, since "ok" counts as two.
  EXPECT_EQ(screen.keysArrived(), 4u);
  EXPECT_TRUE(screen.keyWaiting());
  EXPECT_EQ(screen.pollKey(), "o");
  EXPECT_EQ(screen.pollKey(), "k");
  EXPECT_EQ(screen.pollKey(), "\r");
  EXPECT_EQ(screen.pollKey(), keys::extended(keys::kLeft));
  EXPECT_EQ(screen.pollKey(), "");
  EXPECT_FALSE(screen.keyWaiting());

  // A close request is seen only after the event has been pumped.
  EXPECT_FALSE(screen.quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  screen.pumpEvents();
  EXPECT_TRUE(screen.quitRequested());
}

TEST_F(SdlOffscreenTest, NoVideoIsReportedAndLeavesNothingBehind) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
  {
    // The inner scope destroys the failed screen before the driver is changed, so the second one
    // shows that nothing of the failure remains.
    SdlScreen screen;
    try {
      screen.showMode(ScreenMode::Graphics);
      FAIL() << "no exception";
    } catch (const DisplayUnavailable& failure) {
      EXPECT_FALSE(failure.reason.empty());
    }
    EXPECT_FALSE(screen.windowOpen());
    // Pumping and polling must still work after the failure.
    screen.pumpEvents();
    EXPECT_EQ(screen.pollKey(), "");
  }
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  SdlScreen screen;
  screen.showMode(ScreenMode::Graphics);
  EXPECT_TRUE(screen.windowOpen());
}

}  // namespace
}  // namespace talvor
