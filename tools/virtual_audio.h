// The runner's sound input: a sine or silence computed from virtual time, so that what a
// recording holds follows from the script alone, to the sample.
#pragma once

#include "platform/audio_input.h"
#include "platform/clock.h"

namespace talvor::runner {

class VirtualAudio : public AudioInput {
 public:
  void attach(Clock& clock) { clock_ = &clock; }

  // From the present sample on: a sine of `hertz` at `dbfs` below full scale, or silence.
  void tone(double hertz, double dbfs);
  void silence() { amplitude_ = 0; }
  // The capture device gone (what was captured before stays to be taken), and back.
  void unplug();
  void replug() { unplugged_ = false; }

  bool start(int rate, std::string& error) override;
  void stop() override { running_ = false; }
  bool take(std::vector<std::int16_t>& samples) override;

 private:
  // The number of the sample due at the present virtual time.
  long long sampleNow() const;

  Clock* clock_ = nullptr;
  double hertz_ = 0;
  double amplitude_ = 0;
  bool unplugged_ = false;
  long long goneAt_ = 0;  // the first sample the unplugged device did not deliver
  bool running_ = false;
  int rate_ = 16000;
  long long next_ = 0;  // the next sample to deliver
};

}  // namespace talvor::runner
