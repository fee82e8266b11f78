// What the two list scans (SCAN FREQ SPECIAL and SCAN LIST SPECIAL) share while they run: the
// step loop, the pause, the dwell on an entry, the search prompts and the way out. Each scan
// keeps what it does with an entry (tune a frequency, or set a whole channel) to itself.
#pragma once

#include <functional>
#include <string>

#include "scan/work_file.h"
#include "state/program.h"

namespace talvor {

enum class ListScanNext { Step, Pause, Handle, Dwell, Leave };

// Where a list scan stands in its work file, the last key it took, and its timing.
struct ListScanPlace {
  long current = 0;  // record number, from 1
  int direction = 1;
  bool first = true;  // nothing tuned since the start
  std::string key;
  double stepStart = 0;
  double lastRefresh = 0;
};

// Starts at the top of the list, then runs `scan`'s step(), pause(), handle() and dwell() as
// each returns the next, until Leave.
template <typename Scan>
void runListScan(Program& program, ListScanPlace& place, Scan& scan) {
  place.current = 0;
  place.direction = 1;
  place.first = true;
  program.console.printAt(12, 20, std::string(14, ' '));
  place.lastRefresh = program.machine.clock.elapsed();
  ListScanNext next = ListScanNext::Step;
  for (;;) {
    switch (next) {
      case ListScanNext::Step:
        next = scan.step();
        break;
      case ListScanNext::Pause:
        next = scan.pause();
        break;
      case ListScanNext::Handle:
        next = scan.handle();
        break;
      case ListScanNext::Dwell:
        next = scan.dwell();
        break;
      case ListScanNext::Leave:
        return;
    }
  }
}

// After a step has read its entry and polled: pause, handle the key, or dwell.
ListScanNext afterStepKey(const std::string& key);

// Paused: waits for a scan key into place.key; any but C, F and G clears the pause marks.
void waitWhilePaused(Program& program, ListScanPlace& place, bool meterEachEntry);

// Once the entry is tuned: stays `delay` seconds from place.stepStart, polling keys and, when
// the meter is read at every entry, refreshing and calling `showName`.
ListScanNext dwellOnEntry(Program& program, ListScanPlace& place, float delay, bool meterEachEntry,
                          const std::function<void()>& showName);

// The entry's name in a field of `width` on row 13 while the receiver is still within
// `tolerance` of its frequency, blanks once it has moved off.
void showNameWhileNear(Program& program, float tolerance, const std::string& name, int width);

// REFRESH with the scan's label and name rows left alone, and no S-meter readout.
void refreshKeepingScanRows(Program& program);

// INNER on row 22 with the scan's label and name rows left alone.
std::string askWithScanDisplay(Program& program, const std::string& prompt);

// The search prompt for G (by name) or F (by frequency); "=" keeps `kept`, anything else
// replaces it. True when a new text was given.
bool askSearchText(Program& program, bool byName, std::string& kept);

// Steps from place.current round the list until `matches` holds for the record stepped to, at
// most once round; true when one did.
bool findEntry(ListScanPlace& place, long count, const std::function<bool()>& matches);

void showNotFound(Program& program, bool byName);

// The key summary on rows 24 to 28 under the title "*`name`* COMMANDS".
void drawListScanKeys(Program& program, const std::string& name);

// Removes the work file and clears the scan's rows, saying `exitText` on row 20.
void leaveListScan(Program& program, WorkFile& work, int nameWidth, const std::string& exitText);

}  // namespace talvor
