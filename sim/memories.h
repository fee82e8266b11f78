// The receiver's memory channels: 0-999 on an R8B, 0-439 on an R8A, empty at first.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "sim/settings.h"

namespace sim {

class Memories {
 public:
  explicit Memories(int count) : channels_(static_cast<std::size_t>(count)) {}

  int count() const { return static_cast<int>(channels_.size()); }
  bool contains(int number) const { return number >= 0 && number < count(); }

  // The stored channel, or nothing when it is empty or outside the memory.
  const Channel* find(int number) const;
  void store(int number, const Channel& channel);
  void rename(int number, const std::string& name);

  // The 14-byte record of a block read: seven setting bytes and the name; 255s when empty.
  std::array<std::uint8_t, 14> record(int number) const;

  // The next stored channel after `from` going up (`direction` 1) or down (-1), wrapping
  // round; `from` itself comes last. Nothing when no channel is stored.
  std::optional<int> nextStored(int from, int direction) const;

 private:
  std::vector<std::optional<Channel>> channels_;
};

}  // namespace sim
