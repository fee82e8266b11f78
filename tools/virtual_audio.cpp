#include "tools/virtual_audio.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace talvor::runner {

long long VirtualAudio::sampleNow() const {
  const double now = clock_ ? clock_->elapsed() : 0;
  // A hair of slack: virtual times are sums of doubles.
  return static_cast<long long>(std::floor(now * rate_ + 1e-6));
}

void VirtualAudio::tone(double hertz, double dbfs) {
  hertz_ = hertz;
  amplitude_ = std::min(32767.0, 32768.0 * std::pow(10.0, dbfs / 20));
}

void VirtualAudio::unplug() {
  if (!unplugged_) goneAt_ = sampleNow();
  unplugged_ = true;
}

bool VirtualAudio::start(int rate, std::string& error) {
  if (unplugged_) {
    error = "no capture device";
    return false;
  }
  rate_ = rate;
  next_ = sampleNow();
  running_ = true;
  return true;
}

bool VirtualAudio::take(std::vector<std::int16_t>& samples) {
  if (!running_) return !unplugged_;
  const long long end = unplugged_ ? std::min(goneAt_, sampleNow()) : sampleNow();
  for (; next_ < end; ++next_) {
    // The turn of the cycle the sample falls in, exact however long the run.
    const double turn = std::fmod(hertz_ * static_cast<double>(next_), rate_) / rate_;
    const double phase = 2 * std::numbers::pi * turn;
    samples.push_back(static_cast<std::int16_t>(std::lround(amplitude_ * std::sin(phase))));
  }
  return !unplugged_;
}

}  // namespace talvor::runner
