#include "record/recording_clock.h"

#include <algorithm>

#include "record/recorder.h"

namespace talvor {

double RecordingClock::untilPass(double seconds) {
  if (!program_ || !program_->recording.active) return seconds;
  return std::clamp(program_->recording.nextPass - inner_.elapsed(), 0.0, seconds);
}

void RecordingClock::pass() {
  if (program_) keepRecording(*program_);
}

void RecordingClock::wait(double seconds) {
  inner_.wait(untilPass(seconds));
  pass();
}

void RecordingClock::settle(double seconds) {
  const double until = inner_.elapsed() + seconds;
  for (double left = seconds; left > 1e-9; left = until - inner_.elapsed()) {
    const double part = untilPass(left);
    // A settle time waits nothing as short as a pass due within a hair: a wait gets there.
    if (part > 1e-9)
      inner_.settle(part);
    else
      inner_.wait(part);
    pass();
  }
}

}  // namespace talvor
