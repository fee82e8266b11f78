// When and where the status screen is brought up to date.
#pragma once

#include <string>

namespace talvor {

struct DisplayState {
  double refreshPeriod = 15;  // seconds; 1 000 000 means off
  double refreshCap = 0;      // when positive, the periodic refresh comes at least this often
  // With --follow, the period of the refresh while the program is idle at COMMAND> or in the
  // spectrum's pointer mode (`following` says when it is); 0 without.
  double followPeriod = 0;
  bool following = false;
  double lastClockDraw = 0;  // elapsed time of the last clock drawing
  int clockRow = 15;
  int clockColumn = 1;
  bool scanDisplay = false;     // while a program-driven scan owns rows 11 and 13
  bool clearFirst = false;      // the next refresh clears the whole screen first
  std::string goFrequencyText;  // the entry last tuned by the frequency-list or list scan
  std::string goNameText;
  // The tuned-frequency readout of the program-driven scans.
  int tunedReadoutShown = 1;
  int tunedReadoutRow = 12;
  int tunedReadoutColumn = 20;
  // The three range values of the A-B special scan.
  float abRange[3] = {0, 0, 0};
  // Where the link's notices (a device gone, CTS held) go: the row and column of the
  // messages of the mode that runs; each mode sets its own while it runs.
  int noticeRow = 22;
  int noticeColumn = 12;
  // Where the message of a device gone was last drawn (row 0: not shown), and when.
  int lostShownRow = 0;
  int lostShownColumn = 0;
  double lostShownAt = 0;
  // Where and when the notice of a command dropped for CTS was last drawn (row 0: never).
  int heldShownRow = 0;
  double heldShownAt = 0;
  // The device came back while at COMMAND>: the next periodic step redraws the whole screen.
  bool redrawAfterReconnect = false;
  // A message the prompt blanks at the next key or at `promptNoticeUntil` (elapsed time),
  // whichever comes first (row 0: none).
  int promptNoticeRow = 0;
  double promptNoticeUntil = 0;
  // A message that stands until the next command (row 0: none); drawn again after whatever
  // redraws the screen under it meanwhile.
  int standingRow = 0;
  int standingColumn = 0;
  std::string standingText;
};

}  // namespace talvor
