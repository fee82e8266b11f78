// Keys as the program sees them: "" for none, one character for an ordinary key, or a zero
// character followed by the scan code for an extended key.
#pragma once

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
}  // namespace keys

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The next key waiting, or "" at once when none is.
  virtual std::string pollKey() = 0;
  // True when a key is waiting; the key stays for the next pollKey.
  virtual bool keyWaiting() = 0;
};

}  // namespace talvor
