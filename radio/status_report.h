// The receiver's 35-character status report: asking for it, and decoding it into RadioState.
#pragma once

#include <string>

#include "core/program.h"

namespace talvor {

// The built-in decoding of the five status digits.
void loadStatusDecodeTable(StatusDecodeTable& table);

// Empties the report window and repeats REPRT until a valid report is in it. After 3 s
// without one it says so on row 21 and lets Esc give up: then it returns false, the window
// holds the last valid report again and the display keeps its last values.
bool REFRESH(Program& program);
// One attempt: take waiting bytes, then either ask for a report or decode and draw it.
void REPRT(Program& program);
// Decodes the report in the window into RadioState, then draws the status display.
void DISPR8A(Program& program);

// True when the window holds a status report: characters 23-24 are "Hz".
bool isValidReport(const std::string& window);

// `count` characters of the report from position `from` (counted from 1), filled with blanks
// where the report is shorter.
std::string reportCharacters(const std::string& report, std::size_t from, std::size_t count);

int DIGIT(char c);
int HEXDEC(const std::string& text);
std::string DECBIN(int value);

inline constexpr const char* kNoResponseMessage =
    "NO RESPONSE FROM RADIO- PRESS <ESC> TO STOP WAITING";
// How long a refresh asks before it tells the operator.
inline constexpr double kNoResponseAfter = 3.0;

}  // namespace talvor
