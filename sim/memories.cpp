/*
 * Keeps each channel in an optional slot indexed by its number. The other methods look channels up
 * through find() or check contains() first, so a number outside the memory has no effect.
 */
#include "sim/memories.h"

#include "sim/channel_bytes.h"

namespace sim {

const Channel* Memories::find(int number) const {
  if (!contains(number)) return nullptr;
  const auto& slot = channels_[static_cast<std::size_t>(number)];
  return slot ? &*slot : nullptr;
}

void Memories::store(int number, const Channel& channel) {
  if (!contains(number)) return;
  Channel kept = channel;
  // record() reads kNameLength characters by index, so store() and rename() both pass names
  // through channelName() first.
  kept.name = channelName(kept.name);
  channels_[static_cast<std::size_t>(number)] = kept;
}

void Memories::rename(int number, const std::string& name) {
  if (!contains(number)) return;
  auto& slot = channels_[static_cast<std::size_t>(number)];
  if (slot) slot->name = channelName(name);
}

std::array<std::uint8_t, 14> Memories::record(int number) const {
  std::array<std::uint8_t, 14> r;
  r.fill(255);
  const Channel* channel = find(number);
  if (!channel) return r;
  const SettingBytes bytes = encodeSettingBytes(channel->settings, channel->freq);
  for (std::size_t i = 0; i < bytes.size(); ++i) r[i] = bytes[i];
  for (std::size_t i = 0; i < kNameLength; ++i) {
    r[7 + i] = static_cast<std::uint8_t>(channel->name[i]);
  }
  return r;
}

std::optional<int> Memories::nextStored(int from, int direction) const {
  const int n = count();
  for (int i = 1; i <= n; ++i) {
    // % keeps the sign in C++: from 0 downwards with 440 channels, -1 becomes 439. At i == n the
    // candidate is `from` itself.
    const int candidate = ((from + direction * i) % n + n) % n;
    if (find(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace sim
