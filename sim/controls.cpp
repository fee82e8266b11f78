// The plain controls: settings, tuning, VFOs and the other front-panel keys.
#include <string_view>

#include "sim/command_text.h"
#include "sim/emulator.h"

namespace sim {

// Controls that change the working settings.
bool Emulator::setting(const std::string& text) {
  Settings& s = radio_.settings;
  if (text.size() != 2) return false;
  const char a = text[0];
  const char b = text[1];
  switch (a) {
    case 'A':
      if (b == 'F')
        s.agc = Agc::Fast;
      else if (b == 'S')
        s.agc = Agc::Slow;
      else if (b == 'O')
        s.agc = Agc::Off;
      else if (b == '1')
        s.antenna = Antenna::One;
      else if (b == '2')
        s.antenna = Antenna::Two;
      else if (b == 'C')
        s.antenna = Antenna::Vhf;
      else
        return false;
      return true;
    case 'W': {
      static constexpr std::string_view kCodes = "01246";
      const auto i = kCodes.find(b);
      if (i == std::string_view::npos) return false;
      s.bandwidth = static_cast<int>(i);
      return true;
    }
    case 'M': {
      static constexpr Mode kModes[] = {Mode::Usb, Mode::Lsb, Mode::Rtty,
                                        Mode::Cw,  Mode::Fm,  Mode::Am};
      if (b < '1' || b > '6') return false;
      s.mode = kModes[b - '1'];
      return true;
    }
    case 'B':
      if (b == 'F')
        s.blanker = Blanker::Off;
      else if (b == 'N')
        s.blanker = Blanker::Narrow;
      else if (b == 'W')
        s.blanker = Blanker::Wide;
      else
        return false;
      return true;
    case 'N':
      if (b == 'F')
        s.notch = false;
      else if (b == 'O')
        s.notch = true;
      else if (b == 'A')
        radio_.namesShown = true;
      else if (b == 'I')
        radio_.namesShown = false;
      else
        return false;
      return true;
    case 'G':
      if (b == '+')
        s.gain = Gain::Preamplifier;
      else if (b == '-')
        s.gain = Gain::Attenuator;
      else if (b == '0')
        s.gain = Gain::None;
      else
        return false;
      return true;
    case 'S':
      if (b == 'F')
        s.sync = false;
      else if (b == 'O')
        s.sync = true;
      else if (b == 'M')
        s.mhz = true;
      else if (b == 'K')
        s.mhz = false;
      else
        return false;
      return true;
    case 'L':
      if (b == 'O')
        radio_.panelLock = true;
      else if (b == 'F')
        radio_.panelLock = false;
      else if (b == 'B')
        radio_.lamp = (radio_.lamp + 1) % 4;
      else
        return false;
      return true;
    default:
      return false;
  }
}

// Tuning, VFOs, steps and the other front-panel keys.
bool Emulator::panelControl(const std::string& text, double t) {
  if (text == "FR" || text == "TI") {
    radio_.displayTime = text == "TI";
  } else if (text == "CTO" || text == "CTF") {
    radio_.memoryTune = text == "CTO";
  } else if (text == "SSU" || text == "SSE") {
    radio_.broadcastStep = (text == "SSU" ? 10 : 9) * kPerKhz;
  } else if (text == "VA" || text == "VB") {
    const bool stopped = haltScan();
    radio_.activeVfo = text == "VA" ? Vfo::A : Vfo::B;
    radio_.toVfo();
    if (stopped) scanStopped(t);
  } else if (text == "AEB") {
    const int active = static_cast<int>(radio_.activeVfo);
    radio_.vfo[1 - active] = radio_.vfo[active];
  } else if (text == "U" || text == "D") {
    step(text == "U" ? 1 : -1);
  } else if (text == "ST") {
    radio_.tuningStep = radio_.tuningStep == 1 ? 10 : radio_.tuningStep == 10 ? kPerKhz : 1;
  } else if (text.size() == 3 && startsWith(text, "ST") && text[2] >= '0' && text[2] <= '3') {
    // While a scan runs ST1-ST3 choose the range step; otherwise ST0-ST2 the tuning step.
    const int n = text[2] - '0';
    if (scan_.active()) {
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
  if (!f || !inTuningRange(*f)) {
    log_.back() += " (out of range: ignored)";
    return;
  }
  const bool stopped = haltScan();
  radio_.toVfo();
  radio_.setFreq(*f);
  if (stopped) scanStopped(t);
}

void Emulator::step(int direction) {
  // During a scan the keys turn it; otherwise they tune by the tuning step.
  if (scan_.active()) {
    scan_.direction = direction;
    return;
  }
  const Freq f = radio_.freq() + direction * radio_.tuningStep;
  if (inTuningRange(f)) radio_.setFreq(f);
}

}  // namespace sim
