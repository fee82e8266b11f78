// The arithmetic of setting clocks: the receiver's "HHMMSS" settings worked out from one
// entered time and the UTC offset, and the PC clock's time of day as text and back.
#pragma once

#include <optional>
#include <string>

namespace talvor {

enum class EnteredKind { Local, Utc };

// The offset split into whole hours and minutes, both with the offset's sign (-5.5: -5, -30).
struct OffsetParts {
  int hours = 0;
  int minutes = 0;
};
OffsetParts splitOffset(float offsetHours);

struct ReceiverSettings {
  std::string local;  // "HHMMSS"
  std::string utc;
};

// Both receiver settings from an entered "HH:MM:SS" (or any text: it is not validated) of the
// given kind. The local setting carries the entered seconds plus 1, the UTC setting plus 2,
// for the time the two commands take to reach the receiver.
ReceiverSettings receiverSettings(const std::string& enteredTime, EnteredKind kind,
                                  float offsetHours);

// h, m and s as six characters, each the last two characters of its number text with blanks
// turned into "0" (12, 5, 9 give "120509").
std::string settingDigits(float hours, float minutes, float seconds);

// A time of day in seconds since midnight as "HH:MM:SS" (seconds dropped, not rounded).
std::string timeOfDayText(double secondsSinceMidnight);

// A six-digit setting as seconds since midnight for the PC clock; none when it is not a time
// of day (odd entries can give hours past 23, a sign or a point).
std::optional<double> settingSeconds(const std::string& setting);

// "LOCAL" becomes "L" and "UTC" becomes "U"; anything else is left as it is.
void shortenClockBasis(std::string& basis);

}  // namespace talvor
