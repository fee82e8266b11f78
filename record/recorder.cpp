/*
 * Records captured sound to a file, one take at a time, and shows it by a mark on the screen and
 * in the window title. tapeRelayOn starts the input and opens the file, keepRecording has to be
 * called repeatedly to move the sound into it, and tapeRelayOff writes the rest and closes. They
 * share program.recording, whose `active` flag decides whether the last two do anything. A failed
 * write or a lost input ends the take from within: the file is closed first, then the reason is
 * kept and shown.
 */
#include "record/recorder.h"

#include <cmath>

#include "platform/files.h"
#include "record/recording_names.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

// Seconds between two passes of keepRecording.
constexpr double kPassInterval = 1.0;
// How often the file is pushed to the disk against a power cut.
constexpr double kSyncInterval = 1.0;
constexpr std::uint8_t kMarkColour = 12;  // light red
constexpr const char* kMark = "REC";

// Straight into the cells: the code the recorder interrupts keeps its cursor.
void putText(Framebuffer& frame, int row, int column, const std::string& text,
             std::uint8_t colour = Framebuffer::kWhite) {
  for (std::size_t i = 0; i < text.size(); ++i)
    frame.putChar(row, column + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), colour);
}

// Row 0 stands for "no mark on the screen", which makes a second call harmless.
void eraseMark(Program& program) {
  RecordingState& recording = program.recording;
  if (recording.markShownRow == 0) return;
  Framebuffer& frame = program.machine.frame;
  // Only what is still the mark: a screen drawn over it since keeps its own cells.
  bool stillShown = true;
  for (int i = 0; i < 3; ++i)
    stillShown = stillShown &&
                 frame.cellChar(recording.markShownRow, recording.markShownColumn + i) == kMark[i];
  if (stillShown && frame.mode() == ScreenMode::Graphics)
    putText(frame, recording.markShownRow, recording.markShownColumn, "   ");
  // Forgotten even when nothing was blanked, since the cells no longer belong to the mark.
  recording.markShownRow = 0;
}

void showMark(Program& program) {
  RecordingState& recording = program.recording;
  Framebuffer& frame = program.machine.frame;
  if (frame.mode() != ScreenMode::Graphics) return;
  // The mark's place can change during a take, so the old one is cleared before the new one is
  // drawn.
  if (recording.markShownRow != recording.markRow ||
      recording.markShownColumn != recording.markColumn)
    eraseMark(program);
  putText(frame, recording.markRow, recording.markColumn, kMark, kMarkColour);
  recording.markShownRow = recording.markRow;
  recording.markShownColumn = recording.markColumn;
}

void showTitle(Program& program) {
  RecordingState& recording = program.recording;
  // The time shown is the length of the sound written, not the time on the clock: 20000 samples at
  // a rate of 8000 show 2 seconds.
  const long seconds = static_cast<long>(recording.samples / recording.rate);
  if (seconds == recording.shownSeconds) return;
  recording.shownSeconds = seconds;
  program.machine.screenHost.setTitle(recordingTitle(recording.frequencyText, seconds));
}

// The message at the place of the link's notices of the mode that runs.
void showStopped(Program& program, const std::string& message) {
  // Kept after the take has ended, so that showRecordingTrouble can draw it again, until the next
  // start clears it.
  if (program.recording.trouble != message) program.recording.trouble = message;
  putText(program.machine.frame, program.display.noticeRow, program.display.noticeColumn, message);
}

// Ends a take for whatever reason. Samples still in `captured` are dropped here, so a normal stop
// has to write them first.
void closeFile(Program& program) {
  RecordingState& recording = program.recording;
  recording.writer.close();
  if (program.machine.audio) program.machine.audio->stop();
  recording.active = false;
  recording.captured.clear();
  eraseMark(program);
  recording.shownSeconds = -1;
  // Until the next status report gives the frequency again.
  program.machine.screenHost.setTitle("TALVOR");
}

// Moves what was captured into the file; false when the recording had to stop.
bool writeCaptured(Program& program) {
  RecordingState& recording = program.recording;
  // The answer is not acted on until the samples are written, so sound delivered together with the
  // loss of the input still reaches the file.
  const bool inputThere = program.machine.audio->take(recording.captured);
  if (!recording.captured.empty()) {
    const SoundWrite written =
        recording.writer.write(recording.captured.data(), recording.captured.size());
    if (written != SoundWrite::Written) {
      closeFile(program);
      showStopped(program,
                  written == SoundWrite::DiskFull ? kRecordingDiskFull : kRecordingWriteFailed);
      return false;
    }
    recording.samples += static_cast<long long>(recording.captured.size());
    recording.captured.clear();
  }
  if (!inputThere) {
    closeFile(program);
    showStopped(program, kRecordingNoInput);
    return false;
  }
  return true;
}

// Two starts within one second (TO typed twice) would name the same file: the second gets
// "-2" (and so on) before its extension rather than overwrite the first.
std::string unusedPath(const std::string& path) {
  if (fileSize(path) < 0) return path;
  // The path needs an extension, as the number goes in before the last point: "a.wav" becomes
  // "a-2.wav". A negative file size is taken to mean that the name is free.
  const std::size_t dot = path.rfind('.');
  for (int n = 2;; ++n) {
    const std::string next = path.substr(0, dot) + "-" + std::to_string(n) + path.substr(dot);
    if (fileSize(next) < 0) return next;
  }
}

// Days and seconds are joined before the shift, so the date follows by itself: 01:00 local time at
// an offset of +2 hours becomes 23:00 of the day before. A clock already on UTC is not shifted.
long long utcNow(Program& program) {
  Clock& clock = program.machine.clock;
  const RuntimeOptions& options = program.options;
  const double shift = pcClockIsLocal(options.clockBasis) ? options.utcOffsetHours * 3600.0 : 0;
  return static_cast<long long>(
      std::floor(static_cast<double>(clock.dayNumber()) * 86400.0 + clock.timeOfDay() - shift));
}

}  // namespace

void tapeRelayOn(Program& program, const RecordingTake& take) {
  RecordingState& recording = program.recording;
  if (recording.directory.empty() || !program.machine.audio) return;
  // A take still running is finished into its own file. This comes before the trouble text is
  // cleared, so a failure in ending the old take is not carried into the new one.
  if (recording.active) tapeRelayOff(program);
  recording.trouble.clear();
  std::string error;
  // The input starts before any file is made, so a missing input leaves no empty recording behind.
  if (!program.machine.audio->start(recording.rate, error)) {
    showStopped(program, kRecordingNoInput);
    return;
  }
  // Read once, so that the file name and the date tag agree.
  const long long start = utcNow(program);
  recording.frequencyText = kilohertzText(take.kilohertz);
  recording.path = unusedPath(recordingPath(recording.directory, start, recording.frequencyText,
                                            take.name, recording.format));
  SoundTags tags;
  tags.title = trimBlanks(take.name);
  tags.comment = "frequency " + recording.frequencyText + " kHz, mode " + take.mode +
                 ", bandwidth " + take.bandwidth + " kHz";
  tags.date = isoUtcText(start);
  tags.software = recording.software;
  if (!recording.writer.open(recording.path, recording.format, recording.rate, tags, error)) {
    // The input is already running here and has to be stopped, as `active` is still false and
    // tapeRelayOff would do nothing.
    program.machine.audio->stop();
    showStopped(program, kRecordingWriteFailed);
    return;
  }
  const double now = program.machine.clock.elapsed();
  recording.active = true;
  recording.samples = 0;
  recording.startedAt = now;
  recording.lastSync = now;
  recording.nextPass = now + kPassInterval;
  // No real time equals -1, so the title is set at once, at 0 seconds.
  recording.shownSeconds = -1;
  showTitle(program);
  showMark(program);
}

void tapeRelayOff(Program& program) {
  RecordingState& recording = program.recording;
  if (!recording.active) return;
  // On failure writeCaptured has closed the file already and left its reason on the screen, so it
  // is closed here only after success.
  if (writeCaptured(program)) closeFile(program);
}

void showRecordingTrouble(Program& program) {
  if (!program.recording.trouble.empty()) showStopped(program, program.recording.trouble.c_str());
}

RecordingTake takeFromReport(const Program& program) {
  RecordingTake take;
  // While the current report is incomplete, the last whole one describes the take. A window
  // without a frequency gives 0 kHz.
  const std::string& window =
      program.report.valid ? program.report.window : program.report.lastValidWindow;
  take.kilohertz = reportKilohertz(window).value_or(0);
  take.name = reportChannelName(window);
  take.mode = program.radio.mode;
  take.bandwidth = program.radio.bandwidth;
  return take;
}

// Cheap to call often: until the next pass is due it only compares times. Between passes the sound
// waits in the audio input, so long gaps between calls make for larger writes.
void keepRecording(Program& program) {
  RecordingState& recording = program.recording;
  if (!recording.active) return;
  const double now = program.machine.clock.elapsed();
  // For a pass due at 10.0 that comes at 12.3, the step below is floor(2.3 + 1) = 3 and the next
  // is due at 13.0; missed passes are not made up.
  if (now < recording.nextPass) return;
  // Passes keep to the start's second, however late one of them came.
  recording.nextPass += kPassInterval * std::floor((now - recording.nextPass) / kPassInterval + 1);
  // After a failure the take is closed, so there is nothing to sync, and drawing would bring the
  // mark back.
  if (!writeCaptured(program)) return;
  // Measured from the last sync itself: after a late one at 12.3, the pass at 13.0 skips it and
  // the one at 14.0 does it.
  if (now - recording.lastSync >= kSyncInterval) {
    recording.writer.sync();
    recording.lastSync = now;
  }
  showTitle(program);
  showMark(program);
}

}  // namespace talvor
