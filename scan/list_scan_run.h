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

// A key taken while scanning or paused: E leaves, R reverses, U and D turn the scan that way
// (or dwell when it runs that way already), G and F search, C changes the delay. What
// reversing, turning, searching and the delay do is the scan's own: its reverse(),
// turn(direction) (true when it turned), search(key) and changeDelay().
template <typename Scan>
ListScanNext handleListScanKey(Program& program, const std::string& key, Scan& scan) {
  Console& console = program.console;
  if (key == "E") return ListScanNext::Leave;
  if (key == "R") {
    console.printAt(23, 30, "R- REVERSE");
    scan.reverse();
    return ListScanNext::Step;
  }
  if (key == "U" || key == "D") {
    console.printAt(23, 30, key == "U" ? "U- UP     " : "D- DOWN   ");
    return scan.turn(key == "U" ? 1 : -1) ? ListScanNext::Step : ListScanNext::Dwell;
  }
  if (key == "G" || key == "F") {
    scan.search(key);
    return ListScanNext::Pause;
  }
  if (key == "C") {
    scan.changeDelay();
    return ListScanNext::Pause;
  }
  return ListScanNext::Dwell;
}

// Starts at the top of the list, then runs `scan`'s step(), pause() and dwell() and the keys
// they take as each returns the next, until Leave.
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
        next = handleListScanKey(program, std::string(place.key), scan);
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
// the meter is read at every entry, refreshing and calling `showName`. A device that has gone
// pauses the scan.
ListScanNext dwellOnEntry(Program& program, ListScanPlace& place, float delay, bool meterEachEntry,
                          const std::function<void()>& showName);

// The entry's name in a field of `width` on row 13 while the receiver is still within
// `tolerance` of its frequency, blanks once it has moved off.
void showNameWhileNear(Program& program, float tolerance, const std::string& name, int width);

// Rows 20 and 21 and all from row 22 down cleared for the run screen, and the status
// refreshed with the scan's label and name rows left alone (no S-meter readout yet).
void openListScanScreen(Program& program);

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
