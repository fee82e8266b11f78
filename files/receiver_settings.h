// The receiver's settings as TALVOR's channel and schedule lines spell them, for the settings
// given on talvor-files' command lines and carried in a CSV row's Comment.
#pragma once

#include <string>

#include "channels/channel_record.h"

namespace talvor {

// "AM", "USB", "LSB", "CW", "RTTY", "FM"; `name` in any letter case. "" when the receiver has
// no such mode.
std::string receiverMode(const std::string& name);
// "0.5", "1.8", "2.3", "4.0", "6.0" ("6" is taken for "6.0"); "" otherwise.
std::string receiverBandwidth(const std::string& text);
// "F", "S", "OFF" (also FAST, SLOW); "" otherwise.
std::string receiverAgc(const std::string& text);
// "1", "2", "VHF"; "" otherwise.
std::string receiverAntenna(const std::string& text);

// A channel at `frequencyField` (the 9-character MHz field) with the settings a listener
// starts from: MHz display, AGC slow, antenna 1, everything else off.
ChannelRecord plainChannel(const std::string& channel, const std::string& frequencyField,
                           const std::string& mode, const std::string& bandwidth,
                           const std::string& name);

}  // namespace talvor
