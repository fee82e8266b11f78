// The receiver's 35-character status report decoded into RadioState. Asking for it is
// receiver_commands.h's; the status refresh of the screen side draws what it decodes.
#pragma once

#include <string>

#include "state/radio_state.h"

namespace talvor {

// Decodes the report in the window into RadioState and the report's texts.
void decodeReport(const StatusDecodeTable& table, StatusReport& report, RadioState& radio);

// True when the window holds a status report: all 35 characters, 23-24 being "Hz".
bool isValidReport(const std::string& window);

// `count` characters of the report from position `from` (counted from 1), filled with blanks
// where the report is shorter.
std::string reportCharacters(const std::string& report, std::size_t from, std::size_t count);

int DIGIT(char c);
int HEXDEC(const std::string& text);
std::string DECBIN(int value);

}  // namespace talvor
