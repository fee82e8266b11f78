// The scan log: where the program-driven scans and the scan command mode keep a row for every
// dwell, and the dwell in progress.
#pragma once

#include <string>

namespace talvor {

struct ScanDwell {
  std::string scan;         // "ab", "freq", "list" or "receiver"
  std::string frequencyHz;  // exact, as written; "" when the text was no frequency
  std::string name;
  std::string mode;
  long startDay = 0;  // the PC clock's day and time of day at the start
  double startTimeOfDay = 0;
  double startElapsed = 0;
  long readingsAtStart = 0;  // StatusReport::signalReadings when the dwell began
};

struct ScanLog {
  std::string directory;  // "" when no scan log is kept
  bool stopped = false;   // a row could not be written: no more are tried
  bool dwelling = false;
  ScanDwell dwell;
};

}  // namespace talvor
