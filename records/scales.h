// What the record pictures share: the colour of a signal level, round ticks for frequency and
// time, and the labels of both.
#pragma once

#include <string>
#include <vector>

#include "records/picture.h"

namespace talvor {

// Levels on the S scale: 1 = S1, 9 = S9, 15 = S9+60 dB.
inline constexpr float kLowestLevel = 1;
inline constexpr float kHighestLevel = 15;

// From dark blue at S1 through cyan, green and yellow to red and white at S9+60.
Rgb levelColour(float level);
// The same colour as a grey of its brightness, for what is of no interest.
Rgb greyed(Rgb colour);
// "S1" to "S9", then "+10" to "+60".
std::string levelLabel(int level);

// Round ticks from `low` to `high` (inclusive where they fall) at a step of 1, 2 or 5 times a
// power of ten, about `wanted` of them.
std::vector<double> roundTicks(double low, double high, int wanted);
// Ticks of time (seconds since 1970) at round seconds, minutes or hours, about `wanted` of
// them.
std::vector<long long> timeTicks(long long first, long long last, int wanted);

// "7050" or "7050.5" for a tick in Hz.
std::string kilohertzLabel(double hertz);
// "HH:MM" (or "HH:MM:SS") of seconds since 1970.
std::string clockLabel(long long seconds, bool withSeconds = false);
// "2000-01-01 12:00:00 - 12:30:00 UTC"; the date twice when the span crosses midnight.
std::string spanText(long long first, long long last);

// A colour bar of the S scale with its labels, S1 at the bottom, `height` pixels high.
void drawLevelLegend(Picture& picture, int x, int y, int height);

}  // namespace talvor
