/*
 * Builds the command sequences that tune the receiver, stop its scan and program its limits.
 * Tuning goes through tuningCommand and FRQABOUT, and RESSET uses that path for both limits. The
 * waits between commands block the caller.
 */
#include "scan/scan_routines.h"

#include "text/numbers.h"

namespace talvor {

std::string tuningCommand(const std::string& frequencyText, const std::string& units) {
  std::string command = "F" + frequencyText;
  // Characters past the receiver's 10 Hz step are blanked, not removed, so the command keeps
  // its length.
  const std::size_t keep = units == "M" ? 6 : 3;
  // In MHz "14.1234567" becomes "F14.12345" and two blanks: cut, not rounded. A text without a
  // point, such as "7100", becomes "F7100.".
  const std::size_t point = command.find('.');
  if (point == std::string::npos) return command + ".";
  for (std::size_t i = point + keep; i < command.size(); ++i) command[i] = ' ';
  return command;
}

void FRQABOUT(Program& program, std::string frequencyText, const std::string& units,
              std::string& unitsLabel, int show, int row, int column) {
  // Built before FRSDISP is given the text, so nothing the formatter does to it can reach the
  // receiver.
  const std::string command = tuningCommand(frequencyText, units);
  std::string displayText;
  FRSDISP(units, frequencyText, displayText, unitsLabel);
  if (show == 1) program.console.printAt(row, column, displayText + " " + unitsLabel + "Hz");
  program.link.sendCommand(command);
}

// Only the receiver and the screen are handled here; a caller that keeps scanning flags must clear
// them itself.
void STOPIT(Program& program) {
  for (int i = 0; i < 3; ++i) {
    program.link.sendCommand("SCF");
    program.link.DEEPSLP(kStopSettle);
  }
  program.console.printAt(11, 14, "    ");
}

void RESSET(Program& program, const std::string& resolutionCode, float lowerLimit, float upperLimit,
            const std::string& units, std::string& unitsLabel) {
  SerialLink& link = program.link;
  const auto tuneTo = [&](float limit) {
    FRQABOUT(program, numberToText(limit), units, unitsLabel, 0, 0, 0);
    link.SSLEEP(kQuerySettle);
  };
  tuneTo(lowerLimit);
  // "SA" and "SB" each follow the tuning to their limit, so the order of these steps matters.
  link.sendCommand("SA");
  link.SSLEEP(kQuerySettle);
  tuneTo(upperLimit);
  link.sendCommand("SB");
  link.SSLEEP(kQuerySettle);
  tuneTo(lowerLimit);
  // The resolution code is sent between "SCO" and "SCF", while the receiver scans, and the whole
  // round is done twice.
  for (int i = 0; i < 2; ++i) {
    link.sendCommand("SCO");
    link.SSLEEP(kSettingSettle);
    link.sendCommand(resolutionCode);
    link.DEEPSLP(kSlowSettle);
    link.sendCommand("SCF");
    link.DEEPSLP(kQuerySettle);
  }
  // Tunes back to the lower limit after the short scans above.
  tuneTo(lowerLimit);
}

void SETSCAN(Program& program) {
  program.link.sendCommand("S3");
  program.link.sendCommand("S6");
  program.link.SSLEEP(kQuerySettle);
}

}  // namespace talvor
