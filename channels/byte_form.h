// The receiver's seven setting bytes of a channel, and setting the receiver to a record.
#pragma once

#include <array>
#include <string>

#include "channels/channel_record.h"
#include "state/program.h"

namespace talvor {

struct SettingBytes {
  // Flags A, the four packed frequency bytes (100 Hz first), flags B, flags C.
  std::array<int, 7> bytes{};
  // The three flag bytes as bit texts, bit 7 first.
  std::string flagsA;
  std::string flagsB;
  std::string flagsC;

  // The seven bytes as they go down the line.
  std::string text() const;
};

// An 8-character bit text ("0"/"1", bit 7 first) as a number 0 to 255.
int BINDEC(const std::string& bits);

// The setting bytes of a record; its channel number and name are not part of them.
SettingBytes R8CNVERT(const ChannelRecord& record);

// `text` written over `pattern` so that its decimal point (or, without one, the place after
// its last character) falls on `pointPosition` (counted from 1). Characters that fall outside
// the pattern are dropped; `fits` tells whether any that was not a blank fell before it.
std::string layIntoPattern(const std::string& text, const std::string& pattern, int pointPosition,
                           bool* fits = nullptr);

// Sets the receiver's working settings and frequency to the record ("Q" and the seven bytes),
// `gap` seconds after every byte, 3 s after the closing carriage return.
void QOUT(Program& program, double gap, const ChannelRecord& record);

}  // namespace talvor
