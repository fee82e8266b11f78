/*
 * Tunes the receiver and programs its scan through the shared serial link. RESSET tunes by way of
 * FRQABOUT with `show` 0, so nothing is printed and the row and column of 0 go unused.
 */
#include "scan/scan_routines.h"

#include "radio/receiver_commands.h"
#include "text/numbers.h"

namespace talvor {

void FRQABOUT(Program& program, std::string frequencyText, const std::string& units,
              std::string& unitsLabel, int show, int row, int column) {
  const std::string command = tuningCommand(frequencyText, units);
  std::string displayText;
  FRSDISP(units, frequencyText, displayText, unitsLabel);
  if (show == 1) program.console.printAt(row, column, displayText + " " + unitsLabel + "Hz");
  tune(program.link, command);
}

void STOPIT(Program& program) {
  stopScanFirmly(program.link);
  // Four blanks cover the word "SCAN" that DISPSCAN writes at this place.
  program.console.printAt(11, 14, "    ");
}

void RESSET(Program& program, const std::string& resolutionCode, float lowerLimit, float upperLimit,
            const std::string& units, std::string& unitsLabel) {
  SerialLink& link = program.link;
  const auto tuneTo = [&](float limit) {
    FRQABOUT(program, numberToText(limit), units, unitsLabel, 0, 0, 0);
    link.SSLEEP(kQuerySettle);
  };
  // The limit calls take no frequency, so each must directly follow the tuning to its own limit;
  // swapping the steps would store the wrong one.
  tuneTo(lowerLimit);
  setScanLimitA(link);
  tuneTo(upperLimit);
  setScanLimitB(link);
  tuneTo(lowerLimit);
  for (int i = 0; i < 2; ++i) {
    startScan(link);
    link.SSLEEP(kSettingSettle);
    setScanResolution(link, resolutionCode, kSlowSettle, kQuerySettle);
  }
  tuneTo(lowerLimit);
}

void SETSCAN(Program& program) {
  selectCarrierScan(program.link);
}

}  // namespace talvor
