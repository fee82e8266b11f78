#include "core/recording_start.h"

#include "platform/files.h"
#include "platform/folder_room.h"

namespace talvor {

namespace {

int rateOf(const std::string& text) {
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return std::stoi(text);
}

}  // namespace

bool prepareRecording(const std::string& program, const RecordingOptions& options,
                      std::ostream& err) {
  if (options.directory.empty()) return true;
  const std::optional<SoundFormat> format = soundFormatNamed(options.format);
  if (!format) {
    err << program << ": --record-format takes flac, wav or opus, not " << options.format << "\n";
    return false;
  }
  const int rate = rateOf(options.rate);
  if (!soundRateSupported(*format, rate)) {
    err << program << ": " << options.format << " cannot be recorded at " << options.rate
        << " samples a second"
        << (*format == SoundFormat::Opus ? " (8000, 12000, 16000, 24000 or 48000)"
                                         : " (8000 to 192000)")
        << "\n";
    return false;
  }
  bool made = false;
  std::string error;
  if (!makeMissingFolder(options.directory, made, error)) {
    err << program << ": cannot make the folder " << options.directory << ": " << error << "\n";
    return false;
  }
  if (made) err << program << ": made the folder " << options.directory << "\n";
  if (!directoryWritable(options.directory, error)) {
    err << program << ": cannot write recordings in " << options.directory << ": " << error << "\n";
    return false;
  }
  const long long room = freeBytes(options.directory);
  const double hour = soundBytesPerSecond(*format, rate) * 3600;
  if (room >= 0 && room < hour) {
    err << program << ": " << options.directory << " has room for less than an hour of "
        << options.format << " recording (" << room / 1000000 << " MB free)\n";
  }
  return true;
}

void applyRecordingOptions(const RecordingOptions& options, RecordingState& recording) {
  recording.directory = options.directory;
  recording.format = soundFormatNamed(options.format).value_or(SoundFormat::Flac);
  recording.rate = rateOf(options.rate);
  if (recording.rate <= 0) recording.rate = 16000;
  recording.software = "TALVOR " + talvorVersion();
}

}  // namespace talvor
