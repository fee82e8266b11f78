/*
 * Gives each byte the time at which its last bit is out. send() appends in rising order of that
 * time, which lets take() look at the front alone, nextCompletionAfter() use a binary search and
 * cut() drop from the back.
 */
#include "sim/line_output.h"

#include <algorithm>
#include <limits>

namespace sim {

void LineOutput::send(std::string_view bytes, double start) {
  if (bytes.empty()) return;
  if (start >= lineFree_) {
    // Byte times are counted from the start of a burst so that they do not drift.
    idleStart_ = start;
    sentSinceIdle_ = 0;
  }
  for (char c : bytes) {
    ++sentSinceIdle_;
    const double done = idleStart_ + static_cast<double>(sentSinceIdle_) * kByteTime;
    bytes_.push_back({static_cast<std::uint8_t>(c), done});
    lineFree_ = done;
  }
}

bool LineOutput::take(double t, std::uint8_t& byte) {
  if (bytes_.empty() || bytes_.front().done > t) return false;
  byte = bytes_.front().value;
  bytes_.pop_front();
  return true;
}

double LineOutput::nextCompletionAfter(double after) const {
  const auto it = std::upper_bound(bytes_.begin(), bytes_.end(), after,
                                   [](double t, const Byte& b) { return t < b.done; });
  return it == bytes_.end() ? std::numeric_limits<double>::infinity() : it->done;
}

void LineOutput::cut(double t) {
  while (!bytes_.empty() && bytes_.back().done > t) bytes_.pop_back();
  // A line idle since before t keeps its earlier free time; one that was busy is free from t.
  lineFree_ = std::min(lineFree_, t);
  sentSinceIdle_ = 0;
  idleStart_ = lineFree_;
}

}  // namespace sim
