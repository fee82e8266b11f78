#include "platform/sdl/sdl_audio_input.h"

#include <algorithm>

namespace talvor {

namespace {

// Thirty seconds at the rate: far more than the program ever leaves between two passes.
constexpr int kRingSeconds = 30;

bool startAudio(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
  error = SDL_GetError();
  return false;
}

}  // namespace

bool SdlAudioInput::start(int rate, std::string& error) {
  stop();
  if (!startAudio(error)) return false;
  ring_.assign(static_cast<std::size_t>(rate) * kRingSeconds, 0);
  written_ = 0;
  read_ = 0;
  SDL_AudioSpec wanted{};
  wanted.freq = rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  // About an eighth of a second a callback: few wake-ups of the audio thread.
  wanted.samples = 2048;
  wanted.callback = &SdlAudioInput::captured;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // SDL converts whatever the device gives to mono 16-bit samples at the rate asked for.
  id_ = SDL_OpenAudioDevice(device_.empty() ? nullptr : device_.c_str(), 1, &wanted, &obtained, 0);
  if (id_ == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(id_, 0);
  return true;
}

void SdlAudioInput::stop() {
  if (id_ == 0) return;
  SDL_CloseAudioDevice(id_);
  id_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioInput::captured(void* self, Uint8* stream, int length) {
  auto& input = *static_cast<SdlAudioInput*>(self);
  const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
  const std::size_t count = static_cast<std::size_t>(length) / sizeof(std::int16_t);
  const std::size_t size = input.ring_.size();
  const std::size_t written = input.written_.load(std::memory_order_relaxed);
  const std::size_t room = size - (written - input.read_.load(std::memory_order_acquire));
  const std::size_t kept = std::min(count, room);
  for (std::size_t i = 0; i < kept; ++i) input.ring_[(written + i) % size] = samples[i];
  if (kept < count) input.overruns_ += static_cast<unsigned long>(count - kept);
  input.written_.store(written + kept, std::memory_order_release);
}

bool SdlAudioInput::take(std::vector<std::int16_t>& samples) {
  if (id_ == 0) return false;
  const std::size_t size = ring_.size();
  const std::size_t written = written_.load(std::memory_order_acquire);
  std::size_t read = read_.load(std::memory_order_relaxed);
  samples.reserve(samples.size() + (written - read));
  for (; read != written; ++read) samples.push_back(ring_[read % size]);
  read_.store(read, std::memory_order_release);
  // A device unplugged stops; SDL says so here.
  return SDL_GetAudioDeviceStatus(id_) != SDL_AUDIO_STOPPED;
}

bool captureDeviceNames(std::vector<std::string>& names, std::string& error) {
  if (!startAudio(error)) return false;
  const int count = SDL_GetNumAudioDevices(1);
  for (int i = 0; i < count; ++i) {
    const char* name = SDL_GetAudioDeviceName(i, 1);
    if (name) names.emplace_back(name);
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return true;
}

}  // namespace talvor
