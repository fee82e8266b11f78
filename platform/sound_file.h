// Sound files through libsndfile: the recorder's writer, and a summary of a file read back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace talvor {

enum class SoundFormat { Flac, Wav, Opus };

// "flac", "wav" or "opus"; none for anything else.
std::optional<SoundFormat> soundFormatNamed(const std::string& name);
// ".flac", ".wav", ".opus".
const char* soundExtension(SoundFormat format);
// True when the format can be written at `rate` samples a second.
bool soundRateSupported(SoundFormat format, int rate);
// About how many bytes a second of mono sound takes at `rate` (speech-like input, for the
// warning about a folder short of room).
double soundBytesPerSecond(SoundFormat format, int rate);

// What a file says about itself: FLAC and Ogg comments, WAV INFO.
struct SoundTags {
  std::string title;
  std::string comment;
  std::string date;
  std::string software;
};

enum class SoundWrite { Written, DiskFull, Failed };

// One mono file of 16-bit samples. Everything handed to `write` is in the file once it
// returns, so that a process killed later leaves a file that reads back up to about then.
class SoundFileWriter {
 public:
  SoundFileWriter() = default;
  ~SoundFileWriter() { close(); }
  SoundFileWriter(const SoundFileWriter&) = delete;
  SoundFileWriter& operator=(const SoundFileWriter&) = delete;

  bool open(const std::string& path, SoundFormat format, int rate, const SoundTags& tags,
            std::string& error);
  SoundWrite write(const std::int16_t* samples, std::size_t count);
  // Asks the system to put what was written on the disk, against a power cut.
  void sync();
  void close();
  bool isOpen() const { return file_ != nullptr; }

 private:
  void* file_ = nullptr;  // SNDFILE*
};

struct SoundFileSummary {
  long long frames = 0;  // counted by reading: a file cut short says nothing true of its length
  int rate = 0;
  int channels = 0;
  double peakDbfs = -200;  // of the loudest sample; -200 for silence
  std::string title;
  std::string comment;
};

bool readSoundFileSummary(const std::string& path, SoundFileSummary& summary, std::string& error);

}  // namespace talvor
