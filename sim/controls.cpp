// The plain controls: settings, tuning, VFOs and the other front-panel keys.
#include <string_view>

#include "sim/command_text.h"
#include "sim/emulator.h"

namespace sim {

namespace {

// Turns command text into changes of the working state. setting() finds plain commands in a table
// of exact codes; panelControl() takes those that also depend on the scan, on both VFOs or on a
// number in the text. Both return false for text they do not know, leaving the state unchanged.
// Frequency changes go through tune() and step(), which refuse a result outside the tuning range.
struct Control {
  std::string_view code;
  // A plain function pointer suffices because the lambdas capture nothing; an entry can therefore
  // reach only the RadioState, not the scan or the log.
  void (*apply)(RadioState&);
};

// The controls that only change a setting.
constexpr Control kControls[] = {
    {"AF", [](RadioState& r) { r.settings.agc = Agc::Fast; }},
    {"AS", [](RadioState& r) { r.settings.agc = Agc::Slow; }},
    {"AO", [](RadioState& r) { r.settings.agc = Agc::Off; }},
    {"A1", [](RadioState& r) { r.settings.antenna = Antenna::One; }},
    {"A2", [](RadioState& r) { r.settings.antenna = Antenna::Two; }},
    {"AC", [](RadioState& r) { r.settings.antenna = Antenna::Vhf; }},
    {"W0", [](RadioState& r) { r.settings.bandwidth = 0; }},
    {"W1", [](RadioState& r) { r.settings.bandwidth = 1; }},
    {"W2", [](RadioState& r) { r.settings.bandwidth = 2; }},
    {"W4", [](RadioState& r) { r.settings.bandwidth = 3; }},
    {"W6", [](RadioState& r) { r.settings.bandwidth = 4; }},
    {"M1", [](RadioState& r) { r.settings.mode = Mode::Usb; }},
    {"M2", [](RadioState& r) { r.settings.mode = Mode::Lsb; }},
    {"M3", [](RadioState& r) { r.settings.mode = Mode::Rtty; }},
    {"M4", [](RadioState& r) { r.settings.mode = Mode::Cw; }},
    {"M5", [](RadioState& r) { r.settings.mode = Mode::Fm; }},
    {"M6", [](RadioState& r) { r.settings.mode = Mode::Am; }},
    {"BF", [](RadioState& r) { r.settings.blanker = Blanker::Off; }},
    {"BN", [](RadioState& r) { r.settings.blanker = Blanker::Narrow; }},
    {"BW", [](RadioState& r) { r.settings.blanker = Blanker::Wide; }},
    {"NF", [](RadioState& r) { r.settings.notch = false; }},
    {"NO", [](RadioState& r) { r.settings.notch = true; }},
    {"G+", [](RadioState& r) { r.settings.gain = Gain::Preamplifier; }},
    {"G-", [](RadioState& r) { r.settings.gain = Gain::Attenuator; }},
    {"G0", [](RadioState& r) { r.settings.gain = Gain::None; }},
    {"SF", [](RadioState& r) { r.settings.sync = false; }},
    {"SO", [](RadioState& r) { r.settings.sync = true; }},
    {"SM", [](RadioState& r) { r.settings.mhz = true; }},
    {"SK", [](RadioState& r) { r.settings.mhz = false; }},
    {"NA", [](RadioState& r) { r.namesShown = true; }},
    {"NI", [](RadioState& r) { r.namesShown = false; }},
    {"LO", [](RadioState& r) { r.panelLock = true; }},
    {"LF", [](RadioState& r) { r.panelLock = false; }},
    {"LB", [](RadioState& r) { r.lamp = (r.lamp + 1) % 4; }},
    {"FR", [](RadioState& r) { r.displayTime = false; }},
    {"TI", [](RadioState& r) { r.displayTime = true; }},
    {"CTO", [](RadioState& r) { r.memoryTune = true; }},
    {"CTF", [](RadioState& r) { r.memoryTune = false; }},
    {"SSU", [](RadioState& r) { r.broadcastStep = 10 * kPerKhz; }},
    {"SSE", [](RadioState& r) { r.broadcastStep = 9 * kPerKhz; }},
    {"ST",
     [](RadioState& r) {
       // Cycles 10 Hz, 100 Hz, 1 kHz and back, as 1, 10 and 100 units of 10 Hz.
       r.tuningStep = r.tuningStep == 1 ? 10 : r.tuningStep == 10 ? kPerKhz : 1;
     }},
};

}  // namespace

bool Emulator::setting(const std::string& text) {
  for (const Control& control : kControls) {
    // The whole text must match, so "ST" cycles the step here while "ST1" is left to
    // panelControl().
    if (text == control.code) {
      control.apply(radio_);
      return true;
    }
  }
  return false;
}

// Tuning, VFOs, steps and the other front-panel keys.
bool Emulator::panelControl(const std::string& text, double t) {
  if (text == "VA" || text == "VB") {
    const bool stopped = haltScan();
    // The scan is halted before the VFO changes, and scanStopped() runs only once radio_ holds the
    // new state.
    radio_.activeVfo = text == "VA" ? Vfo::A : Vfo::B;
    radio_.toVfo();
    if (stopped) scanStopped(t);
  } else if (text == "AEB") {
    const int active = static_cast<int>(radio_.activeVfo);
    // With B active (1), index 1 - 1 = 0 makes A the target. This copies the VFO's own frequency,
    // even during memory operation.
    radio_.vfo[static_cast<std::size_t>(1 - active)] = radio_.vfo[static_cast<std::size_t>(active)];
  } else if (text == "U" || text == "D") {
    step(text == "U" ? 1 : -1);
  } else if (text.size() == 3 && startsWith(text, "ST") && text[2] >= '0' && text[2] <= '3') {
    // While a scan runs ST1-ST3 choose the range step; otherwise ST0-ST2 the tuning step.
    const int n = text[2] - '0';
    if (scan_.active()) {
      // ST1 to ST3 become 0 to 2, relying on the order Fine, Medium, Coarse; ST0 is accepted
      // during a scan but changes nothing.
      if (n >= 1) scan_.rangeStep = static_cast<RangeStep>(n - 1);
    } else if (n <= 2) {
      radio_.tuningStep = n == 0 ? 1 : n == 1 ? 10 : kPerKhz;
    }
  } else if (startsWith(text, "F") && text != "FR") {
    tune(text.substr(1), t);
  } else {
    return false;
  }
  return true;
}

void Emulator::tune(const std::string& number, double t) {
  const auto f = parseFrequency(number, radio_.settings.mhz);
  // Checked before anything changes, so a refused number leaves a running scan and memory
  // operation as they were.
  if (!f || !inTuningRange(*f)) {
    // Needs an entry already in log_ for this command.
    log_.back() += " (out of range: ignored)";
    return;
  }
  const bool stopped = haltScan();
  // Must precede setFreq(), which would otherwise retune the memory copy instead of the active
  // VFO.
  radio_.toVfo();
  radio_.setFreq(*f);
  if (stopped) scanStopped(t);
}

void Emulator::step(int direction) {
  // During a scan the keys turn it; otherwise they tune by the tuning step.
  if (scan_.active()) {
    // Also applies while the scan is held on a signal, since active() covers the hold phases.
    scan_.direction = direction;
    return;
  }
  const Freq f = radio_.freq() + direction * radio_.tuningStep;
  // A step past the edge is dropped, not clamped: 2,999,950 plus 100 stays at 2,999,950. Unlike
  // tune(), this keeps memory operation.
  if (inTuningRange(f)) radio_.setFreq(f);
}

}  // namespace sim
