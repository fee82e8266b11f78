#include "sim/signal_model.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sim {

namespace {

// The noise changes 20 times a second, like the receiver's measurements while it scans.
constexpr double kNoiseSlotsPerSecond = 20;

std::uint64_t mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

int noiseAt(Freq freq, double t) {
  const double slot = std::floor(std::max(0.0, t) * kNoiseSlotsPerSecond);
  const auto key =
      static_cast<std::uint64_t>(freq) * 0x100000001B3ull ^ static_cast<std::uint64_t>(slot);
  return static_cast<int>(mix(key) % (kNoiseMax + 1));
}

}  // namespace

void SignalModel::addCarrier(Freq freq, int raw) {
  // A carrier set again at its frequency changes strength; at 0 it is gone.
  for (Carrier& c : carriers_) {
    if (c.freq == freq) {
      c.raw = std::clamp(raw, 0, 255);
      return;
    }
  }
  carriers_.push_back({freq, std::clamp(raw, 0, 255)});
}

int SignalModel::carrierLevel(Freq freq) const {
  int best = 0;
  for (const Carrier& c : carriers_) {
    const Freq offset = freq > c.freq ? freq - c.freq : c.freq - freq;
    // 20 per kHz is one per 50 Hz, five units of 10 Hz.
    const Freq loss = offset / 5;
    if (loss < c.raw) best = std::max(best, c.raw - static_cast<int>(loss));
  }
  return best;
}

int SignalModel::level(Freq freq, double t) const {
  int value = carrierLevel(freq);
  if (noise_) value += noiseAt(freq, t);
  return std::min(value, 255);
}

}  // namespace sim
