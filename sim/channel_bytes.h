// The seven setting bytes of a memory channel, as BR sends them and BS and Q receive them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "sim/settings.h"

namespace sim {

using SettingBytes = std::array<std::uint8_t, 7>;

SettingBytes encodeSettingBytes(const Settings& settings, Freq freq);

struct DecodedSettings {
  Settings settings;
  Freq freq;
};

// Empty when a field holds a code without meaning (a reserved bit, a blanker, AGC, gain,
// antenna, mode or bandwidth code the receiver does not have, a frequency digit above 9) or
// when the frequency lies outside the tuning range.
std::optional<DecodedSettings> decodeSettingBytes(const SettingBytes& bytes);

}  // namespace sim
