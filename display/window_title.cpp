#include "display/window_title.h"

#include "text/text_helpers.h"

namespace talvor {

std::string frequencyTitle(const Program& program) {
  const RadioState& radio = program.radio;
  const std::string frequency = trimBlanks(program.report.frequencyText);
  const std::string mode = trimBlanks(radio.mode);
  if (frequency.empty()) return "TALVOR";
  const std::string unit = radio.units == "K" ? "kHz" : "MHz";
  return "TALVOR " + frequency + " " + unit + (mode.empty() ? "" : " " + mode);
}

void showFrequencyInTitle(Program& program) {
  // While recording, the recorder's title stands: it says so and for how long.
  if (program.recording.active) return;
  program.machine.screenHost.setTitle(frequencyTitle(program));
}

}  // namespace talvor
