/*
 * Checks the recording options before a run and copies them into the run's RecordingState.
 * prepareRecording goes through format, rate, folder, write access and free room, and stops at the
 * first failure; little room only brings a warning. It belongs before applyRecordingOptions, which
 * reports nothing and puts defaults in place of what it cannot read.
 */
#include "core/recording_start.h"

#include "core/folder_option.h"
#include "platform/files.h"
#include "platform/folder_room.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

// 0 stands for text that is not one to six digits, such as "48k" or "-8000". The length limit
// keeps std::stoi from throwing on overflow.
int rateOf(const std::string& text) {
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return std::stoi(text);
}

}  // namespace

bool prepareRecording(const std::string& program, const RecordingOptions& options,
                      std::ostream& err) {
  // No folder means no recording, so a bad format or rate is not reported then.
  if (options.directory.empty()) return true;
  const std::optional<SoundFormat> format = soundFormatNamed(options.format);
  if (!format) {
    err << program << ": --record-format takes flac, wav or opus, not " << shownText(options.format)
        << "\n";
    return false;
  }
  const int rate = rateOf(options.rate);
  if (!soundRateSupported(*format, rate)) {
    err << program << ": " << options.format << " cannot be recorded at " << shownText(options.rate)
        << " samples a second"
        << (*format == SoundFormat::Opus ? " (8000, 12000, 16000, 24000 or 48000)"
                                         : " (8000 to 192000)")
        << "\n";
    return false;
  }
  std::string error;
  // Must precede the write test, as the folder may not exist until this call.
  if (!prepareFolder(program, "--record", options.directory, err, error)) {
    err << error << "\n";
    return false;
  }
  const std::string shown = shownText(options.directory);
  if (!directoryWritable(options.directory, error)) {
    err << program << ": cannot write recordings in " << shown << ": " << error << "\n";
    return false;
  }
  const long long room = freeBytes(options.directory);
  const double hour = soundBytesPerSecond(*format, rate) * 3600;
  // A negative count gives no warning. The division drops the fraction: 57900000 bytes show as 57
  // MB.
  if (room >= 0 && static_cast<double>(room) < hour) {
    err << program << ": " << shown << " has room for less than an hour of " << options.format
        << " recording (" << room / 1000000 << " MB free)\n";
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
