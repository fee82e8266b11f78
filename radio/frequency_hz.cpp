/*
 * Converts between the receiver's decimal digits and whole hertz with integers alone. The digits
 * are gathered into one number and filled up with zeros to hertz; the way back splits a count of
 * 10 Hz steps by division. The report reader only cuts out the digits and the unit, and leaves all
 * checking of the digits to the parser.
 */
#include "radio/frequency_hz.h"

#include <cstdio>

#include "radio/status_report.h"

namespace talvor {

long long frequencyHzOfDigits(std::string_view digits, bool kilohertz) {
  // Hertz have 3 decimals in kilohertz and 6 in megahertz; one digit more rounds.
  const int places = kilohertz ? 3 : 6;
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  long long hz = 0;
  int wholeDigits = 0;
  int fractionDigits = 0;
  bool point = false;
  bool roundUp = false;
  for (char c : digits) {
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    // A second point ends here too, as do blanks between digits.
    if (c < '0' || c > '9') return -1;
    const int digit = c - '0';
    if (!point) {
      if (++wholeDigits > 6) return -1;  // no receiver frequency needs more
      hz = hz * 10 + digit;
    } else if (fractionDigits < places) {
      hz = hz * 10 + digit;
      ++fractionDigits;
    } else if (fractionDigits++ == places) {
      // Only the first digit too many counts: "7074.0006" kHz becomes 7074001.
      roundUp = digit >= 5;
    }
  }
  if (wholeDigits == 0 && fractionDigits == 0) return -1;
  // "29.45" MHz has two decimals, so four zeros follow: 29450000.
  for (int i = fractionDigits; i < places; ++i) hz *= 10;
  return hz + (roundUp ? 1 : 0);
}

long long reportedFrequencyHz(const std::string& report) {
  const bool kilohertz = reportCharacters(report, 22, 1) == "k";
  return frequencyHzOfDigits(reportCharacters(report, 13, 8), kilohertz);
}

std::string tuningCodeForHz(long long hz, bool kilohertz) {
  const long long tens = (hz + 5) / 10;  // the receiver tunes in 10 Hz steps
  char text[32];
  if (kilohertz)
    std::snprintf(text, sizeof text, "F %lld.%02lld", tens / 100, tens % 100);
  else
    std::snprintf(text, sizeof text, "F %lld.%05lld", tens / 100000, tens % 100000);
  // The point stops the stripping of zeros: 7000000 Hz in kilohertz gives "F 7000.".
  std::string code = text;
  while (code.back() == '0') code.pop_back();
  return code;
}

}  // namespace talvor
