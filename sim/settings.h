// The receiver's settings of one channel or of the working state. The enum values are the
// codes the status report and the channel byte form use for them.
#pragma once

#include <cstdint>
#include <string>

#include "sim/frequency.h"

namespace sim {

enum class Blanker : std::uint8_t { Off = 0, Narrow = 1, Wide = 3 };
enum class Agc : std::uint8_t { Off = 0, Fast = 2, Slow = 3 };
enum class Gain : std::uint8_t { None = 0, Attenuator = 1, Preamplifier = 2 };
enum class Antenna : std::uint8_t { One = 0, Vhf = 1, Two = 2 };
enum class Mode : std::uint8_t { Lsb = 0, Usb = 1, Rtty = 2, Cw = 3, Fm = 4, Am = 5 };

// Bandwidths 0.5, 1.8, 2.3, 4.0 and 6.0 kHz are codes 0 to 4.
constexpr int kBandwidthCount = 5;

struct Settings {
  bool mhz = true;  // display units
  bool sync = false;
  bool memoryLock = false;
  Blanker blanker = Blanker::Off;
  Agc agc = Agc::Slow;
  Gain gain = Gain::None;
  bool notch = false;
  Antenna antenna = Antenna::One;
  Mode mode = Mode::Am;
  int bandwidth = 4;
};

constexpr int kNameLength = 7;

// A memory channel: its settings, frequency and name (always 7 characters, blank-filled).
struct Channel {
  Settings settings;
  Freq freq = 0;
  std::string name = std::string(kNameLength, ' ');
};

// The name as the receiver keeps it: cut to 7 characters and blank-filled.
inline std::string channelName(std::string text) {
  text.resize(kNameLength, ' ');
  return text;
}

}  // namespace sim
