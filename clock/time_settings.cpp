#include "clock/time_settings.h"

#include <cmath>

#include "text/numbers.h"

namespace talvor {

namespace {

int signOf(float value) {
  return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

// Characters [first, first + count) of the text, fewer (or none) where it is shorter.
std::string part(const std::string& text, std::size_t first, std::size_t count) {
  return first < text.size() ? text.substr(first, count) : std::string();
}

std::string lastTwo(const std::string& text) {
  return text.size() > 2 ? text.substr(text.size() - 2) : text;
}

struct Fields {
  float hours;
  float minutes;
  float seconds;
};

// Seconds may carry into the minutes and the minutes into the hours; each field is folded
// back into range once, and a value further out stays out (the entry is not validated). Only
// the clock shifted by the offset is folded up from below zero.
Fields carried(Fields entered, float addedSeconds, int minuteShift, int hourShift, bool shifted) {
  float s = entered.seconds + addedSeconds;
  int minuteCarry = 0;
  if (s >= 60) {
    s -= 60;
    minuteCarry = 1;
  }
  float m = entered.minutes + static_cast<float>(minuteShift + minuteCarry);
  int hourCarry = 0;
  if (m >= 60) {
    m -= 60;
    hourCarry = 1;
  } else if (shifted && m < 0) {
    m += 60;
    hourCarry = -1;
  }
  float h = entered.hours + static_cast<float>(hourShift + hourCarry);
  if (h >= 24) {
    h -= 24;
  } else if (shifted && h < 0) {
    h += 24;
  }
  return {h, m, s};
}

}  // namespace

OffsetParts splitOffset(float offsetHours) {
  const float magnitude = std::fabs(offsetHours);
  const float whole = std::floor(magnitude);
  const int sign = signOf(offsetHours);
  // The whole part is an integer already; roundToInt keeps an absurd offset in range.
  return {roundToInt(whole) * sign, roundToInt((magnitude - whole) * 60.0f) * sign};
}

std::string settingDigits(float hours, float minutes, float seconds) {
  const std::string pairs = lastTwo(numberToText(hours)) + lastTwo(numberToText(minutes)) +
                            lastTwo(numberToText(seconds));
  std::string digits = "000000";
  // Right-aligned onto the zeros; a blank lets the zero under it show.
  for (std::size_t i = 0; i < pairs.size() && i < digits.size(); ++i) {
    const char c = pairs[pairs.size() - 1 - i];
    if (c != ' ') digits[digits.size() - 1 - i] = c;
  }
  return digits;
}

ReceiverSettings receiverSettings(const std::string& enteredTime, EnteredKind kind,
                                  float offsetHours) {
  std::string digits;
  for (char c : enteredTime)
    if (c != ':' && c != ' ') digits += c;
  const Fields entered{textToNumber(part(digits, 0, 2)), textToNumber(part(digits, 2, 2)),
                       textToNumber(digits.size() > 2 ? digits.substr(digits.size() - 2) : digits)};

  // Local = UTC + offset: entering local time, the other clock is shifted back by the offset.
  const bool local = kind == EnteredKind::Local;
  const int k = local ? 1 : -1;
  const OffsetParts offset = splitOffset(offsetHours);
  const Fields same = carried(entered, local ? 1.0f : 2.0f, 0, 0, false);
  const Fields other =
      carried(entered, local ? 2.0f : 1.0f, -k * offset.minutes, -k * offset.hours, true);

  const std::string sameText = settingDigits(same.hours, same.minutes, same.seconds);
  const std::string otherText = settingDigits(other.hours, other.minutes, other.seconds);
  return local ? ReceiverSettings{sameText, otherText} : ReceiverSettings{otherText, sameText};
}

std::string timeOfDayText(double secondsSinceMidnight) {
  long total = static_cast<long>(std::floor(secondsSinceMidnight));
  total = ((total % 86400) + 86400) % 86400;
  char text[9];
  const long h = total / 3600, m = total / 60 % 60, s = total % 60;
  text[0] = static_cast<char>('0' + h / 10);
  text[1] = static_cast<char>('0' + h % 10);
  text[2] = ':';
  text[3] = static_cast<char>('0' + m / 10);
  text[4] = static_cast<char>('0' + m % 10);
  text[5] = ':';
  text[6] = static_cast<char>('0' + s / 10);
  text[7] = static_cast<char>('0' + s % 10);
  text[8] = '\0';
  return text;
}

std::optional<double> settingSeconds(const std::string& setting) {
  if (setting.size() != 6) return std::nullopt;
  for (char c : setting)
    if (c < '0' || c > '9') return std::nullopt;
  const int h = std::stoi(setting.substr(0, 2));
  const int m = std::stoi(setting.substr(2, 2));
  const int s = std::stoi(setting.substr(4, 2));
  if (h > 23 || m > 59 || s > 59) return std::nullopt;
  return h * 3600.0 + m * 60.0 + s;
}

void shortenClockBasis(std::string& basis) {
  if (basis == "LOCAL") basis = "L";
  if (basis == "UTC") basis = "U";
}

}  // namespace talvor
