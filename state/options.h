// What TALVOR.CFG sets, fixed for the run (only the model may be corrected at wake-up).
#pragma once

#include <string>

namespace talvor {

// "R8A" or "R8B".
using ReceiverModel = std::string;

struct RuntimeOptions {
  std::string portName = "COM1";
  int portNumber = 1;
  // The device the port name stands for: /dev/ttyS0 for COM1, or a path written as such.
  std::string portDevice = "/dev/ttyS0";
  float utcOffsetHours = 0;
  std::string configNote;
  ReceiverModel model = "R8A";
  std::string clockBasis = "LOCAL";
  // False when there was no TALVOR.CFG to read and the defaults are in use.
  bool fromFile = false;
  // The receiver answered R8B to ID while the model is R8A: a backup misses its upper
  // channels.
  bool radioSaysR8B = false;
};

// The highest memory channel of the model: 999 on the R8B, 439 otherwise.
inline int highestChannel(const ReceiverModel& model) {
  return model == "R8B" ? 999 : 439;
}

// True when the PC clock keeps local time ("LOCAL" or "L"), else it keeps UTC.
inline bool pcClockIsLocal(const std::string& clockBasis) {
  return clockBasis == "LOCAL" || clockBasis == "L";
}

}  // namespace talvor
