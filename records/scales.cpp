/*
 * Gives the record pictures a common look: signal levels become colours by interpolation between
 * fixed stops, and ranges of frequency or time become ticks at round values with matching labels.
 * The legend draws its bar with the same colour function as the charts, so a change to the stops
 * shows in both. Times are seconds since 1970 and are labelled in UTC.
 */
#include "records/scales.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "text/utc_time.h"

namespace talvor {

namespace {

constexpr long long kDay = 86400;

// One point of the colour scale, at a position from 0 for the lowest level to 1 for the highest.
struct Stop {
  float at;
  int red, green, blue;
};

// Positions must rise strictly from 0 to 1: levelColour searches them in order and divides by the
// gap between neighbours.
constexpr Stop kStops[] = {{0.00f, 0, 0, 48},     {0.20f, 0, 0, 220},   {0.40f, 0, 200, 220},
                           {0.55f, 0, 210, 0},    {0.70f, 250, 250, 0}, {0.85f, 250, 0, 0},
                           {1.00f, 255, 255, 255}};

}  // namespace

Rgb levelColour(float level) {
  float t = (level - kLowestLevel) / (kHighestLevel - kLowestLevel);
  // Levels off the scale take the colour of the nearer end.
  t = std::clamp(t, 0.0f, 1.0f);
  std::size_t i = 1;
  while (i + 1 < std::size(kStops) && kStops[i].at < t) ++i;
  const Stop& a = kStops[i - 1];
  const Stop& b = kStops[i];
  // The share of the way from stop a to stop b. Level 8 has t = 0.5, two thirds of the way from
  // 0.40 to 0.55, which gives red 0, green 207, blue 73.
  const float f = (t - a.at) / (b.at - a.at);
  const auto mix = [f](int from, int to) {
    return static_cast<Rgb>(
        std::lround(static_cast<float>(from) + static_cast<float>(to - from) * f));
  };
  return mix(a.red, b.red) << 16 | mix(a.green, b.green) << 8 | mix(a.blue, b.blue);
}

// Maps brightness 0 to 255 onto greys 48 to 111, and the multiplication copies that byte into the
// three channels. White becomes 0x6F6F6F and black 0x303030.
Rgb greyed(Rgb colour) {
  const int luminance =
      (static_cast<int>(colour >> 16 & 255) * 3 + static_cast<int>(colour >> 8 & 255) * 5 +
       static_cast<int>(colour & 255) * 2) /
      10;
  // Dim, but still told apart from the background.
  return static_cast<Rgb>(48 + luminance / 4) * 0x010101;
}

// Each level above 9 stands for 10 dB, so 11 reads "+20"; levels below 0 read "S0".
std::string levelLabel(int level) {
  if (level <= 9) return "S" + std::to_string(std::max(level, 0));
  return "+" + std::to_string((level - 9) * 10);
}

std::vector<double> roundTicks(double low, double high, int wanted) {
  std::vector<double> ticks;
  // Written as a negated comparison so that a NaN limit also yields no ticks.
  if (!(high > low) || wanted < 1) return ticks;
  const double rough = (high - low) / wanted;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  // Takes the first round step not below the rough one. From 7000 to 7200 with 8 wanted, the rough
  // step is 25 and the power 10, so the step is 50 and five ticks result.
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    step = factor * power;
    if (step >= rough) break;
  }
  // The small tolerances keep a tick at either end that floating-point rounding would push just
  // outside.
  for (double t = std::ceil(low / step - 1e-9) * step; t <= high + step * 1e-9; t += step)
    ticks.push_back(t);
  return ticks;
}

std::vector<long long> timeTicks(long long first, long long last, int wanted) {
  std::vector<long long> ticks;
  if (last <= first || wanted < 1) return ticks;
  static const long long kSteps[] = {1,   2,   5,    10,   15,   30,    60,    120,   300,
                                     600, 900, 1800, 3600, 7200, 10800, 21600, 43200, kDay};
  const long long rough = (last - first) / wanted;
  // Beyond a day a tick, whole days: a span of years still gets a few.
  long long step = std::max<long long>(1, (rough + kDay - 1) / kDay) * kDay;
  for (long long s : kSteps) {
    if (s >= rough) {
      step = s;
      break;
    }
  }
  // Rounds up to a multiple of the step, so ticks fall on round clock times rather than at the
  // start of the span: 1000 with a step of 300 starts at 1200.
  const long long firstTick = (first + step - 1) / step * step;
  for (long long t = firstTick; t <= last; t += step) ticks.push_back(t);
  return ticks;
}

std::string kilohertzLabel(double hertz) {
  // Rounding to whole hertz first lets a tick computed as 7049999.9999 still read "7050".
  const long long rounded = std::llround(hertz);
  char text[32];
  if (rounded % 1000 == 0)
    std::snprintf(text, sizeof text, "%lld", rounded / 1000);
  else
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(rounded) / 1000.0);
  return text;
}

std::string clockLabel(long long seconds, bool withSeconds) {
  // The second modulo brings times before 1970 into the day: -1 becomes 86399, or 23:59:59.
  const long long inDay = ((seconds % kDay) + kDay) % kDay;
  char text[16];
  if (withSeconds)
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", inDay / 3600, inDay / 60 % 60,
                  inDay % 60);
  else
    std::snprintf(text, sizeof text, "%02lld:%02lld", inDay / 3600, inDay / 60 % 60);
  return text;
}

std::string spanText(long long first, long long last) {
  const auto moment = [](long long t) {
    // Division truncates toward zero, so negative times are shifted to round down: -1 belongs to
    // day -1 at second 86399.
    const long long day = t >= 0 ? t / kDay : (t - kDay + 1) / kDay;
    return UtcDayTime{static_cast<long>(day), static_cast<int>(t - day * kDay)};
  };
  const std::string from = isoUtc(moment(first));
  const std::string to = isoUtc(moment(last));
  // "2000-01-01T12:00:00Z": the date, and the time without its Z.
  const std::string end = from.substr(0, 10) == to.substr(0, 10)
                              ? to.substr(11, 8)
                              : to.substr(0, 10) + " " + to.substr(11, 8);
  return from.substr(0, 10) + " " + from.substr(11, 8) + " - " + end + " UTC";
}

// The height must be at least 2, as both the bar and its labels scale by height - 1.
void drawLevelLegend(Picture& picture, int x, int y, int height) {
  constexpr int kBarWidth = 14;
  for (int row = 0; row < height; ++row) {
    const float level = kHighestLevel - (kHighestLevel - kLowestLevel) * static_cast<float>(row) /
                                            static_cast<float>(height - 1);
    picture.fill(x, y + row, kBarWidth, 1, levelColour(level));
  }
  for (int level : {1, 3, 5, 7, 9, 11, 13, 15}) {
    // The inverse of the row-to-level formula above, so each mark meets its own colour: with a
    // height of 200, S9 stands 85 rows down.
    const int at = y + static_cast<int>(std::lround((kHighestLevel - static_cast<float>(level)) *
                                                    static_cast<float>(height - 1) /
                                                    (kHighestLevel - kLowestLevel)));
    picture.line(x + kBarWidth, at, x + kBarWidth + 3, at, 0xC0C0C0);
    picture.text(x + kBarWidth + 6, at - Picture::kGlyphHeight / 2, levelLabel(level), 0xC0C0C0);
  }
}

}  // namespace talvor
