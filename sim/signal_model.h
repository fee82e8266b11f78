// The band the receiver listens to: carriers set by the host, an optional noise floor, and
// the squelch level at which scans stop.
#pragma once

#include <vector>

#include "sim/frequency.h"

namespace sim {

constexpr int kDefaultSquelch = 100;
constexpr int kNoiseMax = 30;

class SignalModel {
 public:
  // A carrier at a frequency that has one replaces it (raw 0: none there any more).
  void addCarrier(Freq freq, int raw);
  void setNoise(bool on) { noise_ = on; }
  bool noise() const { return noise_; }
  void setSquelch(int raw) { squelch_ = raw; }
  int squelch() const { return squelch_; }

  // The carriers alone: the strongest carrier less 20 for every kHz off, never below 0.
  int carrierLevel(Freq freq) const;
  // What the receiver measures at `freq` at time `t`: the carriers plus the noise floor.
  int level(Freq freq, double t) const;

  // The signal reaches the squelch whatever the noise does.
  bool alwaysOpen(Freq freq) const { return carrierLevel(freq) >= squelch_; }
  bool open(Freq freq, double t) const { return level(freq, t) >= squelch_; }

 private:
  struct Carrier {
    Freq freq;
    int raw;
  };
  std::vector<Carrier> carriers_;
  bool noise_ = false;
  int squelch_ = kDefaultSquelch;
};

}  // namespace sim
