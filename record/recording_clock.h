// The program's clock while --record is given: every wait of every mode is cut at the
// recorder's next pass, which runs as the wait returns, so that the captured sound is written
// out once a second without a loop of its own. Without a recording under way it only passes
// the calls on.
#pragma once

#include "platform/clock.h"
#include "state/program.h"

namespace talvor {

class RecordingClock : public Clock {
 public:
  explicit RecordingClock(Clock& inner) : inner_(inner) {}
  void attach(Program& program) { program_ = &program; }

  double elapsed() override { return inner_.elapsed(); }
  double timeOfDay() override { return inner_.timeOfDay(); }
  bool setTimeOfDay(double secondsSinceMidnight) override {
    return inner_.setTimeOfDay(secondsSinceMidnight);
  }
  long dayNumber() override { return inner_.dayNumber(); }
  void wait(double seconds) override;
  void settle(double seconds) override;

 private:
  // The part of `seconds` before the recorder's next pass.
  double untilPass(double seconds);
  void pass();

  Clock& inner_;
  Program* program_ = nullptr;
};

}  // namespace talvor
