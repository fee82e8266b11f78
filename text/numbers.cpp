#include "text/numbers.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <system_error>

namespace talvor {

namespace {

constexpr float kLargest = std::numeric_limits<float>::max();
constexpr int kSignificant = 7;

// A positive magnitude rounded to seven significant digits: value = 0.d1..d7 * 10^(lead + 1),
// i.e. `lead` is the power of ten of the first digit.
struct SevenDigits {
  std::string digits;
  int lead = 0;
};

// The digits by double arithmetic where that is certain to round as the exact value does:
// the scaled value carries an error of a few parts in 10^16, so only values that fall
// nearly half-way between two integers are left to the exact conversion.
bool sevenDigitsQuickly(float magnitude, SevenDigits& out) {
  constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const double value = magnitude;
  if (!(value >= 1e-15 && value < 1e15)) return false;
  int lead = 0;
  if (value >= 1) {
    while (lead < 15 && value >= kPowers[lead + 1]) ++lead;
  } else {
    while (lead > -15 && value < 1.0 / kPowers[-lead]) --lead;
  }
  const int shift = 6 - lead;  // from -8 to 21
  const double scaled = shift >= 0 ? value * kPowers[shift] : value / kPowers[-shift];
  // A power of ten below 1 is itself rounded: a value next to one is left to the exact way.
  if (!(scaled >= 1e6 && scaled < 1e7)) return false;
  const double below = std::floor(scaled);
  const double fraction = scaled - below;
  if (std::fabs(fraction - 0.5) < 1e-6) return false;
  double rounded = fraction > 0.5 ? below + 1 : below;
  if (rounded >= 1e7) {
    rounded = 1e6;
    ++lead;
  }
  auto digits = static_cast<long>(rounded);
  char text[kSignificant];
  for (int i = kSignificant - 1; i >= 0; --i, digits /= 10)
    text[i] = static_cast<char>('0' + digits % 10);
  out.digits.assign(text, kSignificant);
  out.lead = lead;
  return true;
}

SevenDigits sevenDigits(float magnitude) {
  SevenDigits quick;
  if (sevenDigitsQuickly(magnitude, quick)) return quick;
  // to_chars rather than printf: the decimal point must not follow the locale.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(magnitude),
                              std::chars_format::scientific, kSignificant - 1);
  // "d.dddddde+XX"
  SevenDigits out;
  out.digits.assign(1, buffer[0]);
  out.digits.append(buffer + 2, kSignificant - 1);
  const char* first = buffer + 2 + (kSignificant - 1) + 1;
  if (*first == '+') ++first;
  std::from_chars(first, result.ptr, out.lead);
  return out;
}

std::string nonFiniteText(float value) {
  if (std::isnan(value)) return " NAN";
  return value < 0 ? "-INF" : " INF";
}

// Doubles beyond the float range become infinities instead of an undefined conversion.
float toSingle(double value) {
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  if (std::fabs(value) > kLargest) {
    return value < 0 ? -std::numeric_limits<float>::infinity()
                     : std::numeric_limits<float>::infinity();
  }
  return static_cast<float>(value);
}

// Adds one to a string of decimal digits.
void incrementDigits(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

// |value| * 10^decimals rounded half away from zero, as a digit string of at least
// decimals + 1 digits. The value is taken as its seven-digit decimal, so that a float such
// as 2.675 (2.67499995...) rounds like the 2.675 it stands for.
std::string scaledDigits(float magnitude, int decimals) {
  std::string scaled = "0";
  if (magnitude != 0) {
    SevenDigits seven = sevenDigits(magnitude);
    int shift = seven.lead - (kSignificant - 1) + decimals;
    if (shift >= 0) {
      scaled = seven.digits + std::string(static_cast<std::size_t>(shift), '0');
    } else {
      int keep = kSignificant + shift;
      if (keep == 0) {
        scaled = seven.digits[0] >= '5' ? "1" : "0";
      } else if (keep > 0) {
        scaled = seven.digits.substr(0, static_cast<std::size_t>(keep));
        if (seven.digits[static_cast<std::size_t>(keep)] >= '5') incrementDigits(scaled);
      }
    }
  }
  std::size_t nonZero = scaled.find_first_not_of('0');
  scaled = nonZero == std::string::npos ? "" : scaled.substr(nonZero);
  std::size_t minimum = static_cast<std::size_t>(decimals) + 1;
  if (scaled.size() < minimum) scaled.insert(0, minimum - scaled.size(), '0');
  return scaled;
}

struct NumericMask {
  bool plusSign = false;
  bool point = false;
  int decimals = 0;
  std::size_t width = 0;
};

// An optional "+", digit positions "#", at most one "." and more "#".
std::optional<NumericMask> parseNumericMask(const std::string& mask) {
  NumericMask parsed;
  std::size_t i = 0;
  if (i < mask.size() && mask[i] == '+') {
    parsed.plusSign = true;
    ++i;
  }
  int positions = 0;
  for (; i < mask.size(); ++i) {
    if (mask[i] == '#') {
      ++positions;
      if (parsed.point) ++parsed.decimals;
    } else if (mask[i] == '.' && !parsed.point) {
      parsed.point = true;
    } else {
      return std::nullopt;
    }
  }
  if (positions == 0) return std::nullopt;
  parsed.width = mask.size();
  return parsed;
}

// "\", blanks, "\": the width of the text field, or nothing for another mask.
std::optional<std::size_t> textFieldWidth(const std::string& mask) {
  if (mask.size() < 2 || mask.front() != '\\' || mask.back() != '\\') return std::nullopt;
  for (std::size_t i = 1; i + 1 < mask.size(); ++i) {
    if (mask[i] != ' ') return std::nullopt;
  }
  return mask.size();
}

std::string formatNumber(const NumericMask& mask, float value) {
  if (!std::isfinite(value)) {
    std::string text = nonFiniteText(value);
    return "%" + (text[0] == ' ' ? text.substr(1) : text);
  }
  std::string digits = scaledDigits(std::fabs(value), mask.decimals);
  bool negative = value < 0 && digits.find_first_not_of('0') != std::string::npos;
  std::size_t wholeCount = digits.size() - static_cast<std::size_t>(mask.decimals);

  std::string text;
  if (mask.plusSign) {
    text = negative ? "-" : "+";
  } else if (negative) {
    text = "-";
  }
  text += digits.substr(0, wholeCount);
  if (mask.point) text += "." + digits.substr(wholeCount);

  if (text.size() > mask.width) return "%" + text;
  return std::string(mask.width - text.size(), ' ') + text;
}

std::string fitField(const std::string& text, std::size_t width) {
  if (text.size() >= width) return text.substr(0, width);
  return text + std::string(width - text.size(), ' ');
}

bool isIgnoredInNumber(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::string numberToText(float value) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  if (value == 0) return " 0";

  std::string text(1, value < 0 ? '-' : ' ');
  const SevenDigits seven = sevenDigits(std::fabs(value));
  const std::string_view digits =
      std::string_view(seven.digits).substr(0, seven.digits.find_last_not_of('0') + 1);
  int n = static_cast<int>(digits.size());
  int k = seven.lead - (n - 1);

  if (std::abs(k) <= 7 && n + k <= 7) {
    if (k >= 0) {
      text += digits;
      text.append(static_cast<std::size_t>(k), '0');
    } else if (n + k <= 0) {
      text += '.';
      text.append(static_cast<std::size_t>(-(n + k)), '0');
      text += digits;
    } else {
      std::size_t whole = static_cast<std::size_t>(n + k);
      text += digits.substr(0, whole);
      text += '.';
      text += digits.substr(whole);
    }
    return text;
  }

  text += digits[0];
  if (n > 1) {
    text += '.';
    text += digits.substr(1);
  }
  text += seven.lead < 0 ? "E-" : "E+";
  int exponent = std::abs(seven.lead);
  if (exponent < 10) text += '0';
  text += std::to_string(exponent);
  return text;
}

float textToNumber(std::string_view text) {
  // The next character that counts (blanks and line ends count nowhere), -1 at the end.
  std::size_t at = 0;
  auto next = [&]() -> int {
    while (at < text.size() && isIgnoredInNumber(text[at])) ++at;
    return at < text.size() ? static_cast<unsigned char>(text[at]) : -1;
  };

  bool negative = false;
  if (next() == '+' || next() == '-') {
    negative = next() == '-';
    ++at;
  }
  // value = 0.<significant digits> * 10^scale: the leading zeros are counted into the scale.
  // The first seven digits are kept as a number, a text of them all only for more.
  constexpr std::size_t kExactDigits = 7;
  long whole = 0;
  std::size_t significantCount = 0;
  std::string significant;
  long long digitCount = 0;
  long long leadingZeros = 0;
  long long pointPosition = -1;
  for (int c = next(); c >= 0; ++at, c = next()) {
    if (isDigit(static_cast<char>(c))) {
      ++digitCount;
      if (significantCount == 0 && c == '0') {
        ++leadingZeros;
        continue;
      }
      if (significantCount < kExactDigits) {
        whole = whole * 10 + (c - '0');
      } else {
        if (significantCount == kExactDigits) significant = std::to_string(whole);
        significant += static_cast<char>(c);
      }
      ++significantCount;
    } else if (c == '.' && pointPosition < 0) {
      pointPosition = digitCount;
    } else {
      break;
    }
  }
  if (digitCount == 0) return 0;
  if (pointPosition < 0) pointPosition = digitCount;

  long long exponent = 0;
  if (const int c = next(); c == 'E' || c == 'e' || c == 'D' || c == 'd') {
    ++at;
    bool exponentNegative = false;
    if (next() == '+' || next() == '-') {
      exponentNegative = next() == '-';
      ++at;
    }
    // Far beyond any float; the cap only keeps the sum from overflowing.
    constexpr long long kExponentCap = 1000000000;
    for (int d = next(); d >= 0 && isDigit(static_cast<char>(d)); ++at, d = next()) {
      if (exponent < kExponentCap) exponent = exponent * 10 + (d - '0');
    }
    if (exponentNegative) exponent = -exponent;
  }

  if (significantCount == 0) return 0;
  long long scale = pointPosition - leadingZeros + exponent;

  // Up to 7 digits times a power of ten up to 10^10 are both exact floats, so that one
  // multiplication or division rounds as reading the decimal does; every frequency in a
  // file is such a number.
  constexpr float kPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                    1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
  const long long power = scale - static_cast<long long>(significantCount);
  if (FLT_EVAL_METHOD == 0 && significantCount <= kExactDigits && power >= -10 && power <= 10) {
    const float exact = static_cast<float>(whole);
    const float magnitude = power < 0 ? exact / kPowersOfTen[-power] : exact * kPowersOfTen[power];
    return negative ? -magnitude : magnitude;
  }
  if (significantCount <= kExactDigits) significant = std::to_string(whole);

  float magnitude = 0;
  if (scale > 40) {
    magnitude = kLargest;
  } else if (scale >= -50) {
    std::string normal;
    normal.reserve(significant.size() + 8);
    normal += "0.";
    normal += significant;
    normal += 'e';
    char scaleText[8];
    normal.append(scaleText, std::to_chars(scaleText, scaleText + sizeof scaleText, scale).ptr);
    auto result = std::from_chars(normal.data(), normal.data() + normal.size(), magnitude);
    // Overflow is held at the largest float so that callers never meet an infinity.
    if (result.ec == std::errc::result_out_of_range) magnitude = scale > 0 ? kLargest : 0;
    if (std::isinf(magnitude)) magnitude = kLargest;
  }
  return negative ? -magnitude : magnitude;
}

std::int16_t roundToInt(double value) {
  constexpr double kHighest = std::numeric_limits<std::int16_t>::max();
  constexpr double kLowest = std::numeric_limits<std::int16_t>::min();
  if (std::isnan(value)) return 0;
  if (value >= kHighest) return std::numeric_limits<std::int16_t>::max();
  if (value <= kLowest) return std::numeric_limits<std::int16_t>::min();
  double below = std::floor(value);
  double fraction = value - below;
  double rounded = below;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0)) rounded = below + 1;
  return static_cast<std::int16_t>(rounded);
}

std::string formatMask(const std::string& mask, const std::string& text) {
  if (auto numeric = parseNumericMask(mask)) return formatNumber(*numeric, textToNumber(text));
  if (auto width = textFieldWidth(mask)) return fitField(text, *width);
  return text;
}

std::string formatMask(const std::string& mask, double value) {
  float single = toSingle(value);
  if (auto numeric = parseNumericMask(mask)) return formatNumber(*numeric, single);
  return formatMask(mask, numberToText(single));
}

void FRSDISP(const std::string& units, std::string& numberText, std::string& displayText,
             std::string& unitsLabel) {
  const bool kilo = units == "K";
  unitsLabel = kilo ? "k" : units;

  std::size_t point = numberText.rfind('.');
  long long p = point == std::string::npos ? static_cast<long long>(numberText.size()) + 1
                                           : static_cast<long long>(point) + 1;
  if (numberText.size() >= 2 && numberText[0] == ' ' && numberText[1] == '.') {
    numberText[0] = '0';
  }

  constexpr std::size_t kWidth = 9;
  long long start = (kilo ? 8 : 5) - p;
  // Only blanks may fall before the field; a lost digit or an exponent form would show a
  // different value.
  bool fits = numberText.find_first_of("Ee") == std::string::npos;
  for (long long i = 0; fits && start + i < 1 && i < static_cast<long long>(numberText.size());
       ++i) {
    fits = numberText[static_cast<std::size_t>(i)] == ' ';
  }
  if (!fits) {
    // No column-aligned display exists; show the value itself rather than a wrong one.
    displayText = numberText.size() <= kWidth
                      ? std::string(kWidth - numberText.size(), ' ') + numberText
                      : std::string(kWidth, '*');
    return;
  }

  displayText = kilo ? "   000.00" : "  0.00000";
  for (std::size_t i = 0; i < numberText.size(); ++i) {
    long long position = start + static_cast<long long>(i);  // counted from 1
    if (position > static_cast<long long>(kWidth)) break;
    if (position >= 1) displayText[static_cast<std::size_t>(position) - 1] = numberText[i];
  }
  if (kilo) {
    std::string middle = displayText.substr(2, 3);
    if (middle == " 0 " || middle == " 00" || middle == "  0") displayText.replace(2, 3, "   ");
  }
}

}  // namespace talvor
