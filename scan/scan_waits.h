// What the program-driven scans share while they wait: the key poll, the sleep between polls
// and the status refresh that leaves the scan's own rows alone.
#pragma once

#include <string>

#include "state/program.h"

namespace talvor {

// Keys are looked at least this often while a scan dwells or is paused.
inline constexpr double kScanKeyPoll = 0.02;

// The key waiting, upper-cased; "" when none.
std::string pollScanKey(Program& program);

// Sleeps until a key or a byte arrives, `seconds` have passed, or one key poll is due.
void sleepOnePoll(Program& program, double seconds = kScanKeyPoll);

// True while the receiver's device has gone (it is looked for again, as at the prompt): a
// scan pauses until it is back.
bool receiverGone(Program& program);

// Enter and blank, the keys that pause and resume every scan.
bool isPauseKey(const std::string& key);

// refreshDisplay with scanDisplay set, so the scan's label and name rows stay as they are.
void refreshScanDisplay(Program& program);

// Waits for a key `keep` lets through, running the idle step of the prompt between polls;
// the periodic refresh runs with scanDisplay set when `scanning`.
std::string waitForScanKey(Program& program, double& lastRefresh, bool scanning,
                           std::string (*keep)(const std::string&));

}  // namespace talvor
