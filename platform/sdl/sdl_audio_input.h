// The sound input through SDL's audio capture (PulseAudio, PipeWire, ALSA). SDL's audio
// thread puts the samples into a bounded ring; the program takes them out between waits, so
// that nothing is written from inside the audio callback.
#pragma once

#include <SDL.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/audio_input.h"

namespace talvor {

class SdlAudioInput : public AudioInput {
 public:
  // `device`: a name as --audio-devices lists them; "" for the default capture device.
  explicit SdlAudioInput(std::string device) : device_(std::move(device)) {}
  ~SdlAudioInput() override { stop(); }
  SdlAudioInput(const SdlAudioInput&) = delete;
  SdlAudioInput& operator=(const SdlAudioInput&) = delete;

  bool start(int rate, std::string& error) override;
  void stop() override;
  bool take(std::vector<std::int16_t>& samples) override;

  // Samples the ring had no room for since the start (the program fell behind by more than
  // the ring holds).
  unsigned long overruns() const { return overruns_.load(); }

 private:
  static void captured(void* self, Uint8* stream, int length);

  std::string device_;
  SDL_AudioDeviceID id_ = 0;
  // Written only by the audio thread (`written_`) or only by the program (`read_`).
  std::vector<std::int16_t> ring_;
  std::atomic<std::size_t> written_{0};
  std::atomic<std::size_t> read_{0};
  std::atomic<unsigned long> overruns_{0};
};

// The names of the capture devices, for --audio-devices; false with a reason.
bool captureDeviceNames(std::vector<std::string>& names, std::string& error);

}  // namespace talvor
