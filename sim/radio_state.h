// The receiver's working state: the two VFOs, memory operation, and the front-panel settings
// that do not belong to a channel.
#pragma once

#include <array>
#include <string>

#include "sim/settings.h"

namespace sim {

enum class Vfo { A = 0, B = 1 };
enum class OutputMode { None, Reports, Samples };

struct RadioState {
  Settings settings;
  std::array<Freq, 2> vfo{710'000, 1'500'000};
  Vfo activeVfo = Vfo::A;
  std::string vfoName = std::string(kNameLength, ' ');

  // Memory operation works from a copy of the channel; retuning it leaves the memory alone.
  bool memoryOperation = false;
  int channel = 0;
  Freq memoryFreq = 0;
  std::string memoryName = std::string(kNameLength, ' ');

  Freq tuningStep = 1 * kPerKhz;
  Freq broadcastStep = 10 * kPerKhz;
  OutputMode output = OutputMode::None;

  bool memoryTune = false;
  bool panelLock = false;
  bool namesShown = true;
  bool displayTime = false;
  int lamp = 0;

  Freq freq() const {
    return memoryOperation ? memoryFreq : vfo[static_cast<std::size_t>(activeVfo)];
  }
  const std::string& name() const { return memoryOperation ? memoryName : vfoName; }

  void setFreq(Freq f) {
    if (memoryOperation) {
      memoryFreq = f;
    } else {
      vfo[static_cast<std::size_t>(activeVfo)] = f;
    }
  }

  // Leaves memory operation for the active VFO, keeping the settings.
  void toVfo() { memoryOperation = false; }

  void recall(int number, const Channel& c) {
    memoryOperation = true;
    channel = number;
    settings = c.settings;
    memoryFreq = c.freq;
    memoryName = c.name;
  }

  Channel asChannel() const { return Channel{settings, freq(), name()}; }
};

}  // namespace sim
