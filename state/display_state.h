// When and where the status screen is brought up to date.
#pragma once

#include <string>

namespace talvor {

struct DisplayState {
  double refreshPeriod = 15;  // seconds; 1 000 000 means off
  double refreshCap = 0;      // when positive, the periodic refresh comes at least this often
  double lastClockDraw = 0;   // elapsed time of the last clock drawing
  int clockRow = 15;
  int clockColumn = 1;
  int scanDisplay = 0;          // 1 while a program-driven scan owns rows 11 and 13
  int clearFirst = 0;           // 1: the next refresh clears the whole screen first
  std::string goFrequencyText;  // the entry last tuned by the frequency-list or list scan
  std::string goNameText;
  // The tuned-frequency readout of the program-driven scans.
  int tunedReadoutShown = 1;
  int tunedReadoutRow = 12;
  int tunedReadoutColumn = 20;
  // The three range values of the A-B special scan.
  float abRange[3] = {0, 0, 0};
};

}  // namespace talvor
