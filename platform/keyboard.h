// Keys as the program sees them: "" for none, one character for an ordinary key, or a zero
// character followed by the scan code for an extended key. A mouse event travels the same
// queue as a key of its own kind (see keys::mouse), which only the readers that ask for
// events ever see.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace talvor {

namespace keys {
constexpr char kBackspace = 8;
constexpr char kTab = 9;
constexpr char kEnter = 13;
constexpr char kEsc = 27;
constexpr int kHome = 71;
constexpr int kUp = 72;
constexpr int kPgUp = 73;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kEnd = 79;
constexpr int kDown = 80;
constexpr int kPgDn = 81;

inline std::string extended(int scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}
inline bool isPlain(const std::string& key, char code) {
  return key.size() == 1 && key[0] == code;
}
inline bool isExtended(const std::string& key, int scanCode) {
  return key.size() == 2 && key[0] == '\0' && static_cast<unsigned char>(key[1]) == scanCode;
}

enum class MouseAction : char { Click = 'C', WheelUp = 'U', WheelDown = 'D' };

// Where on the 640 x 480 screen, in its pixels.
struct MouseEvent {
  MouseAction action = MouseAction::Click;
  int x = 0;
  int y = 0;
};

// A zero character, then 0xFF (no scan code), the action and "X,Y": longer than any key, so
// that no reader of ordinary or extended keys takes it for one.
constexpr char kMouseMark = '\xff';
inline std::string mouse(MouseAction action, int x, int y) {
  return std::string(1, '\0') + kMouseMark + static_cast<char>(action) + std::to_string(x) + "," +
         std::to_string(y);
}
inline bool isMouse(const std::string& key) {
  return key.size() > 2 && key[0] == '\0' && key[1] == kMouseMark;
}
inline std::optional<MouseEvent> mouseOf(const std::string& key) {
  if (!isMouse(key)) return std::nullopt;
  MouseEvent event;
  const char action = key[2];
  if (action != 'C' && action != 'U' && action != 'D') return std::nullopt;
  event.action = static_cast<MouseAction>(action);
  if (std::sscanf(key.c_str() + 3, "%d,%d", &event.x, &event.y) != 2) return std::nullopt;
  return event;
}
}  // namespace keys

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The next key waiting, or "" at once when none is. Mouse events before it are passed over:
  // where the mouse has no use it does nothing, and it ends no pause.
  virtual std::string pollKey() = 0;
  // True when a key is waiting (a mouse event does not count); the key stays for the next
  // pollKey.
  virtual bool keyWaiting() = 0;
  // The next key or mouse event waiting, in the order they came, or "".
  virtual std::string pollEvent() { return pollKey(); }
  // Drops the mouse events waiting, keeping the keys: those that came while the mouse had no
  // use must not act later.
  virtual void dropMouseEvents() {}
};

}  // namespace talvor
