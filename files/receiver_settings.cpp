/*
 * Matches settings given as text against fixed lists and returns the spelling used in the lists,
 * or an empty string for anything else. The channel builder does no such matching: it copies its
 * arguments into the record as they come.
 */
#include "files/receiver_settings.h"

#include "text/text_helpers.h"

namespace talvor {

std::string receiverMode(const std::string& name) {
  const std::string mode = upperCased(name);
  return isOneOf(mode, {"AM", "USB", "LSB", "CW", "RTTY", "FM"}) ? mode : "";
}

std::string receiverBandwidth(const std::string& text) {
  for (const char* bandwidth : {"0.5", "1.8", "2.3", "4.0", "6.0"}) {
    const std::string b = bandwidth;
    // The values are compared as text, not as numbers: "4" matches "4.0", but "4.00" and ".5" are
    // refused.
    if (text == b || (b.ends_with(".0") && text == b.substr(0, b.size() - 2))) return b;
  }
  return "";
}

std::string receiverAgc(const std::string& text) {
  const std::string agc = upperCased(text);
  // Both spellings, in any letter case, come back as the single letter.
  if (agc == "F" || agc == "FAST") return "F";
  if (agc == "S" || agc == "SLOW") return "S";
  if (agc == "OFF") return "OFF";
  return "";
}

std::string receiverAntenna(const std::string& text) {
  const std::string antenna = upperCased(text);
  return isOneOf(antenna, {"1", "2", "VHF"}) ? antenna : "";
}

ChannelRecord plainChannel(const std::string& channel, const std::string& frequencyField,
                           const std::string& mode, const std::string& bandwidth,
                           const std::string& name) {
  // Fields not assigned below keep the defaults of ChannelRecord.
  ChannelRecord r;
  r.channelText = channel;
  r.units = "M";
  r.syncState = "OFF";
  r.memoryLock = "OFF";
  r.noiseBlanker = "OFF";
  r.agc = "S";
  r.gain = "OFF";
  r.notchState = "OFF";
  r.antenna = "1";
  r.mode = mode;
  r.bandwidth = bandwidth;
  r.frequencyText = frequencyField;
  r.nameText = name;
  return r;
}

}  // namespace talvor
