// The scan command mode's own line editor: 15 overwrite slots on row 22, one key per poll,
// so that the receiver's bytes are collected between keys.
#pragma once

#include <array>
#include <string>

#include "state/program.h"

namespace talvor {

inline constexpr int kScanLineSlots = 15;

struct ScanLineEditor {
  std::array<std::string, kScanLineSlots> slots;
  int lengthCounter = 1;  // characters + 1
  int cursor = 1;         // the slot the next key goes to
  std::string lastKey;
  std::string line;  // the assembled line, upper-cased once a key has been taken

  void clear();
};

// Polls one key into the editor. Keys typed beyond the 15 slots are ignored. While the
// receiver is not scanning the clock is kept fresh too.
void SCANIN(Program& program, bool scanning, ScanLineEditor& editor, double& lastKeyPoll);

}  // namespace talvor
