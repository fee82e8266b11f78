// A model of the R8A/R8B receiver at the other end of the serial line. It shares no code with
// the program. Time is the emulator's own: seconds on a monotonic base that the host (the
// scripted runner on virtual time, or talvor-sim on real time) advances.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace sim {

enum class Model { R8A, R8B };

// Faults of the line the receiver's answers travel on.
enum class LineFault {
  Garbage,   // every byte replaced by a deterministic pseudo-random byte
  Truncate,  // each answer loses its last character (the one before its line end)
};

class Receiver {
 public:
  // `timeOfDay` is the PC time of day (seconds since midnight) at time 0; the receiver's
  // clocks start there.
  Receiver(Model model, double timeOfDay);
  ~Receiver();
  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;

  // One byte from the program has completely arrived at time `t`. Calls must come in time
  // order, and `t` must not be before the last advanceTo.
  void receiveByte(std::uint8_t byte, double t);

  // Runs the receiver's own activity (scan steps, pending answers) up to time `t`.
  void advanceTo(double t);

  // The earliest time after the last advanceTo at which the receiver does something of its
  // own or a byte it sends is complete at the program's side; infinity when it is idle.
  double nextEventTime() const;

  // Takes the next byte the receiver has sent whose last bit has arrived by time `t`
  // (each byte takes 1/960 s on the line); false when none has.
  bool takeOutput(double t, std::uint8_t& byte);

  // Controls of the scripted runner.
  void setAnswering(bool on);           // off: sends nothing at all, as with a pulled cable
  void addSignal(double khz, int raw);  // a carrier
  void tuneKnob(double khz);            // the active VFO goes there
  void setSquelch(int raw);             // the signal at which scans stop
  void setNoise(bool on);               // deterministic noise floor 0-30
  void setLineFault(LineFault fault, bool on);

  Model model() const;

  // A one-line description of each command as it is acted on, for talvor-sim's log; empty
  // when the last received byte completed no command.
  std::string takeLog();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace sim
