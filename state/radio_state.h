// The receiver's settings as last decoded from its status report, and the report itself.
#pragma once

#include <array>
#include <string>

namespace talvor {

struct RadioState {
  std::string vfo = "A";
  std::string channelText = "000";
  std::string units = "M";  // the program's FrequencyUnits: "K" or "M"
  std::string syncState = "OFF";
  std::string noiseBlanker = "OFF";
  std::string agc = "S  ";
  std::string gain = "    ";
  std::string bandwidth = "6.0";
  std::string notchState = "OFF";
  std::string antenna = "1  ";
  std::string mode = "AM";
};

// 16 rows of 11 texts that decode the five status digits.
using StatusDecodeTable = std::array<std::array<std::string, 11>, 16>;

// The reply window of the last status refresh and what its decoding yields for drawing.
struct StatusReport {
  std::string window;  // the report as collected, at most 35 characters
  bool valid = false;
  // The window of the last refresh that got a valid report; put back when a refresh is
  // abandoned, so that readers of the window never see a half-collected answer.
  std::string lastValidWindow;
  double lastByteTime = 0;
  std::string notchText;
  std::string syncText;
  std::string scanText;
  std::string memoryIndicator = "   ";
  // The frequency (characters 13-20) and the channel name (26-32) as the report gives them.
  std::string frequencyText;
  std::string nameText;
  // The raw signal of the last S-meter reading (0-255).
  int lastRawSignal = 0;
  // How many S-meter readings there have been, so a reader can tell a fresh one.
  long signalReadings = 0;
  // Seconds after which a refresh gives up by itself, as an unattended mode needs; 0: it asks
  // until a report comes or the operator gives up.
  double giveUpAfter = 0;
};

}  // namespace talvor
