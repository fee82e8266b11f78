// The three status lines under the spectrum plot (rows 22 to 24): the receiver's state from
// its status report, the S reading, the slew step and the band limits.
#pragma once

#include <string>

#include "spectrum/spectrum_state.h"
#include "state/program.h"

namespace talvor {

// How long the spectrum's status refresh asks before it gives up, and how long a message
// that ends a wait stays up when Esc is not pressed.
inline constexpr double kSpectrumReportLimit = 3.0;
inline constexpr double kGiveUpPause = 5.0;
inline constexpr const char* kNoScanDataMessage = "NO SCAN DATA FROM RADIO- <ESC> TO RETURN";

// The spectrum status refresh: stops any scan ("SCF"), asks for a report until a valid one is
// shown; with `follow` 1 the pointer moves when the reported frequency changed; then "RSSF". After
// 3 s without a valid report it shows the no-response message at row 28 until Esc or for 5 s and
// returns false; the report of the last refresh that got one stays.
bool REFSPC(Program& program, SpectrumState& state, int follow);
// Decodes the report in the window and writes it on the status lines.
void DISPSPEC(Program& program, SpectrumState& state);
// The S reading of a report's last two hexadecimal characters, written at row 22, column 1.
std::string SUNSPC(Program& program, const std::string& hexText);
// The reading's text for a raw value: " S5", "+20", "+60".
std::string sReadingText(const SUnitTable& table, int raw);
// Blanks the S reading and the channel name when a name is shown.
void NAMEBLK(Console& console, SpectrumState& state);
// The slew step and the limits at column 68 of rows 22 to 24.
void PRNTSLST(Program& program, SpectrumState& state);
// "SLEW  ", "LOWER ", "UPPER " at column 62 of rows 22 to 24.
void writeSlewLabels(Console& console);
// The pointer frequency becomes `frequency` limited to the band, when they differ.
void RADXER(float frequency, float& pointerFrequency, float lower, float upper);

// Shows `message` at row 28, column 12 until Esc is pressed or 5 s have passed; other keys
// are thrown away.
void waitForEscape(Program& program, const std::string& message);

}  // namespace talvor
