// The recorder: what --record asks for, and the file being written while the tape relay is on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound_file.h"

namespace talvor {

struct RecordingState {
  std::string directory;  // "" when nothing is recorded
  SoundFormat format = SoundFormat::Flac;
  int rate = 16000;
  std::string software;  // the encoder tag: "TALVOR" and its version

  bool active = false;        // a file is being written
  std::string path;           // of that file
  std::string frequencyText;  // its frequency in kHz, "9580.00"
  double startedAt = 0;       // elapsed time of its start
  long long samples = 0;      // written to it so far
  double nextPass = 0;        // when the captured sound is next written out
  double lastSync = 0;
  long shownSeconds = -1;  // the recorded time the title last showed
  SoundFileWriter writer;
  std::vector<std::int16_t> captured;
  std::string trouble;  // why the last start or file stopped; "" when none

  // Where the red REC of the screen that runs stands, and where it was last drawn (row 0:
  // nowhere).
  int markRow = 1;
  int markColumn = 78;
  int markShownRow = 0;
  int markShownColumn = 0;
};

}  // namespace talvor
