// The sound input the recorder captures: the computer's line in, wired to the receiver's line
// out. `build/talvor` captures through SDL; the scripted runner gives a virtual source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace talvor {

class AudioInput {
 public:
  virtual ~AudioInput() = default;
  // Starts capturing mono 16-bit samples at `rate` per second; false with a reason (no such
  // device, or none at all).
  virtual bool start(int rate, std::string& error) = 0;
  virtual void stop() = 0;
  // Appends what was captured since the last call; false once the device has gone (what came
  // before it went is still appended). Never waits.
  virtual bool take(std::vector<std::int16_t>& samples) = 0;
};

}  // namespace talvor
