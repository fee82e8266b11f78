/*
 * Shows the PC's time of day as a UTC and a local line, whichever of the two the PC clock keeps.
 * CLOCK gives the offset to one conversion and zero to the other. Both go through shiftTime, which
 * reads "hhmm" text and answers hh * 100 + mm.
 */
#include "display/clock_display.h"

#include <cmath>
#include <cstdio>

#include "text/numbers.h"

namespace talvor {

namespace {

// hh * 100 + mm of "hhmm" moved by `direction` (+1 or -1) times the shift.
int shiftTime(float shiftHours, const std::string& hhmm, int direction) {
  // The sign is split off so that hours and minutes both carry it: -3.5 gives -3 hours and -30
  // minutes, where floor of the signed value would give -4.
  const int sign = (shiftHours > 0) - (shiftHours < 0);
  const double whole = std::floor(std::fabs(shiftHours));
  const double hours = sign * whole;
  const int minutes = sign * roundToInt(60 * (std::fabs(shiftHours) - whole));
  const int h = roundToInt(textToNumber(hhmm.substr(0, 2)));
  const int m = roundToInt(textToNumber(hhmm.size() > 2 ? hhmm.substr(hhmm.size() - 2) : ""));

  // One carry is enough, as the shift's minutes never exceed 60. "0015" less 5.5 hours: 15 - 30 =
  // -15 becomes 45, carry -1; hour 0 - 5 - 1 = -6 becomes 18, giving 1845.
  int minute = m + direction * minutes;
  int carry = 0;
  if (minute >= 60) {
    minute -= 60;
    carry = 1;
  } else if (minute < 0) {
    minute += 60;
    carry = -1;
  }
  // Whole days of an offset out of any real range wrap round, rather than show a negative
  // or overlong hour.
  double hour = std::fmod(h + direction * hours + carry, 24.0);
  if (hour < 0) hour += 24;
  return static_cast<int>(hour) * 100 + minute;
}

// Keeps leading zeros, so 45 shows as "0045".
std::string fourDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", value);
  std::string digits = text;
  return digits.substr(digits.size() - 4);
}

}  // namespace

int UTCER(float shiftHours, const std::string& hhmm) {
  return shiftTime(shiftHours, hhmm, -1);
}

int LOCALER(float shiftHours, const std::string& hhmm) {
  return shiftTime(shiftHours, hhmm, 1);
}

void CLOCK(Program& program, float offsetHours, const std::string& basis, int row, int column) {
  const bool pcKeepsLocal = pcClockIsLocal(basis);
  const float utcShift = pcKeepsLocal ? offsetHours : 0;
  const float localShift = pcKeepsLocal ? 0 : offsetHours;

  const long seconds = static_cast<long>(program.machine.clock.timeOfDay());
  char hhmm[8];
  std::snprintf(hhmm, sizeof hhmm, "%02ld%02ld", (seconds / 3600) % 24, (seconds / 60) % 60);

  Console& console = program.console;
  console.printAt(row, column, fourDigits(UTCER(utcShift, hhmm)) + " UTC");
  console.printAt(row + 1, column, fourDigits(LOCALER(localShift, hhmm)) + " LOCAL");
}

}  // namespace talvor
