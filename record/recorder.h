// The recorder: while the tape relay is on as the program last set it, the sound input goes
// to one file per relay-on period in the folder of --record.
#pragma once

#include <string>

#include "state/program.h"
#include "state/screen_place.h"

namespace talvor {

inline constexpr const char* kRecordingDiskFull = "RECORDING STOPPED- DISK FULL";
inline constexpr const char* kRecordingNoInput = "RECORDING STOPPED- NO SOUND INPUT";
inline constexpr const char* kRecordingWriteFailed = "RECORDING STOPPED- CANNOT WRITE FILE";

// What a recording is of: the frequency and name in its file name, the rest in its tags.
struct RecordingTake {
  double kilohertz = 0;
  std::string name;
  std::string mode;
  std::string bandwidth;
};

// The relay switched on ("TO"): a new file, the one under way closed first. Nothing happens
// without --record.
void tapeRelayOn(Program& program, const RecordingTake& take);
// The relay switched off ("TF", "PF", END, a stop, the end of the schedule): the file is
// closed with everything captured up to now.
void tapeRelayOff(Program& program);

// Shows again why the last recording did not start or stopped, when the screen was redrawn
// over the message.
void showRecordingTrouble(Program& program);

// The take of a "TO" typed at COMMAND>: the last report's frequency, mode, bandwidth and
// channel name.
RecordingTake takeFromReport(const Program& program);

// Writes out what was captured and brings the title and the REC mark up to date; due once a
// second while recording (`program.recording.nextPass`).
void keepRecording(Program& program);

// Sets where the REC mark stands while a screen runs, and puts the previous place back when it
// ends.
class RecordMarkPlace : ScreenPlace {
 public:
  RecordMarkPlace(RecordingState& recording, int row, int column)
      : ScreenPlace(recording.markRow, recording.markColumn, row, column) {}
};

}  // namespace talvor
