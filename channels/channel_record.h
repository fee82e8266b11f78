// One memory channel as the program pictures it: thirteen texts.
#pragma once

#include <string>

#include "state/program.h"

namespace talvor {

struct ChannelRecord {
  std::string channelText;
  std::string units;
  std::string syncState;
  std::string memoryLock;
  std::string noiseBlanker;
  std::string agc;
  std::string gain;
  std::string notchState;
  std::string antenna;
  std::string mode;
  std::string bandwidth;
  std::string frequencyText;  // MHz
  std::string nameText;

  bool operator==(const ChannelRecord&) const = default;
};

// The program's working channel: its settings and channel number are the receiver's settings
// as last decoded; memory lock, frequency and name are held apart.
ChannelRecord workingChannel(const Program& program);
void setWorkingChannel(Program& program, const ChannelRecord& record);

}  // namespace talvor
