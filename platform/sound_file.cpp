/*
 * Writes 16-bit mono recordings and sums up existing files through libsndfile, with small helpers
 * that map a format to its name, extension, permitted rates and expected size. A writer holds one
 * library handle between open and close; without one, write reports failure while sync and close
 * do nothing. Reading a summary uses a handle of its own and goes through the sound data to find
 * its length and peak.
 */
#include "platform/sound_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace talvor {

namespace {

SNDFILE* handle(void* file) {
  return static_cast<SNDFILE*>(file);
}

int libraryFormat(SoundFormat format) {
  switch (format) {
    case SoundFormat::Flac:
      return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    case SoundFormat::Wav:
      return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    case SoundFormat::Opus:
      return SF_FORMAT_OGG | SF_FORMAT_OPUS;
  }
  return 0;
}

void setTag(SNDFILE* file, int which, const std::string& text) {
  if (!text.empty()) sf_set_string(file, which, text.c_str());
}

std::string tag(SNDFILE* file, int which) {
  const char* text = sf_get_string(file, which);
  return text ? text : "";
}

}  // namespace

std::optional<SoundFormat> soundFormatNamed(const std::string& name) {
  if (name == "flac") return SoundFormat::Flac;
  if (name == "wav") return SoundFormat::Wav;
  if (name == "opus") return SoundFormat::Opus;
  return std::nullopt;
}

const char* soundExtension(SoundFormat format) {
  switch (format) {
    case SoundFormat::Flac:
      return ".flac";
    case SoundFormat::Wav:
      return ".wav";
    case SoundFormat::Opus:
      return ".opus";
  }
  return "";
}

bool soundRateSupported(SoundFormat format, int rate) {
  if (format == SoundFormat::Opus)
    return rate == 8000 || rate == 12000 || rate == 16000 || rate == 24000 || rate == 48000;
  return rate >= 8000 && rate <= 192000;
}

// 16-bit mono takes two bytes a sample: at 48000 samples a second WAV gives 96000 and FLAC 57600,
// while the Opus figure does not depend on the rate.
double soundBytesPerSecond(SoundFormat format, int rate) {
  switch (format) {
    case SoundFormat::Wav:
      return 2.0 * rate;
    case SoundFormat::Flac:
      return 2.0 * rate * 0.6;  // receiver noise compresses poorly
    case SoundFormat::Opus:
      return 3200;  // about 90 MB a night of 8 hours
  }
  return 2.0 * rate;
}

bool SoundFileWriter::open(const std::string& path, SoundFormat format, int rate,
                           const SoundTags& tags, std::string& error) {
  // Opening again first finishes the file still open, so its handle is not lost; if sf_open then
  // fails, the writer stays closed.
  close();
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = libraryFormat(format);
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) {
    error = sf_strerror(nullptr);
    return false;
  }
  // The tags go into the header, which the first write puts out.
  setTag(file, SF_STR_TITLE, tags.title);
  setTag(file, SF_STR_COMMENT, tags.comment);
  setTag(file, SF_STR_DATE, tags.date);
  setTag(file, SF_STR_SOFTWARE, tags.software);
  // A WAV header that gives the length written so far keeps a killed recording readable.
  if (format == SoundFormat::Wav) sf_command(file, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
  file_ = file;
  return true;
}

SoundWrite SoundFileWriter::write(const std::int16_t* samples, std::size_t count) {
  if (!file_) return SoundWrite::Failed;
  // Cleared first, so that an ENOSPC left by some earlier call cannot pass for a full disk below.
  errno = 0;
  const sf_count_t wanted = static_cast<sf_count_t>(count);
  if (sf_write_short(handle(file_), samples, wanted) == wanted && sf_error(handle(file_)) == 0)
    return SoundWrite::Written;
  const int cause = errno;
  // A used-up quota and the file size limit count as a full disk too.
  return cause == ENOSPC || cause == EDQUOT || cause == EFBIG ? SoundWrite::DiskFull
                                                              : SoundWrite::Failed;
}

void SoundFileWriter::sync() {
  if (file_) sf_write_sync(handle(file_));
}

void SoundFileWriter::close() {
  if (!file_) return;
  sf_close(handle(file_));
  file_ = nullptr;
}

bool readSoundFileSummary(const std::string& path, SoundFileSummary& summary, std::string& error) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    error = sf_strerror(nullptr);
    return false;
  }
  summary = SoundFileSummary{};
  summary.rate = info.samplerate;
  summary.channels = info.channels;
  summary.title = tag(file, SF_STR_TITLE);
  summary.comment = tag(file, SF_STR_COMMENT);
  // A whole number of frames, as sf_read_short needs: for stereo 8192 samples, which count as 4096
  // frames below.
  std::vector<short> block(4096 * static_cast<std::size_t>(info.channels > 0 ? info.channels : 1));
  int loudest = 0;
  for (sf_count_t got; (got = sf_read_short(file, block.data(), sf_count_t(block.size()))) > 0;) {
    // An int holds 32768, the magnitude of the lowest sample, -32768; a short could not.
    for (sf_count_t i = 0; i < got; ++i) loudest = std::max(loudest, std::abs(int(block[static_cast<std::size_t>(i)])));
    summary.frames += got / (info.channels > 0 ? info.channels : 1);
  }
  sf_close(file);
  // Silence keeps the default, since log10(0) is minus infinity. A loudest sample of 16384 gives
  // about -6.02, and 32768 gives 0.
  if (loudest > 0) summary.peakDbfs = 20 * std::log10(loudest / 32768.0);
  return true;
}

}  // namespace talvor
