/*
 * Checks a report window and takes it apart by fixed character positions. Five status digits are
 * looked up in the decode table, the mode comes from two of them directly, and the remaining texts
 * are cut out as they stand. Lasting settings go to RadioState, texts of this one report to
 * StatusReport. decodeReport does not test the window itself, so isValidReport has to pass first.
 */
#include "radio/status_report.h"

#include <string_view>

#include "text/numbers.h"

namespace talvor {

namespace {

constexpr std::size_t kReportLength = 35;

// The report character at `position` (from 1); 0 past its end, which matches nothing.
char characterAt(const std::string& report, std::size_t position) {
  return position >= 1 && position <= report.size() ? report[position - 1] : '\0';
}

bool oneOf(char c, std::string_view set) {
  return c != '\0' && set.find(c) != set.npos;
}

// A digit without a row leaves the radio fields at their earlier values.
void decodeDigits(const StatusDecodeTable& table, const std::string& report, RadioState& radio,
                  StatusReport& texts) {
  for (std::size_t position = 6; position <= 10; ++position) {
    const char digit = characterAt(report, position);
    for (const auto& row : table) {
      // Column 0 holds the digit a row stands for; an empty or longer key matches nothing.
      if (row[0].size() != 1 || row[0][0] != digit) continue;
      switch (position) {
        case 6:
          radio.noiseBlanker = row[1];
          radio.agc = row[2];
          break;
        case 7:
          radio.gain = row[3];
          texts.notchText = row[4];
          break;
        case 8:
          radio.antenna = row[5];
          break;
        case 9:
          radio.bandwidth = row[6];
          break;
        default:
          radio.vfo = row[7];
          texts.syncText = row[8];
          texts.scanText = row[9];
          radio.units = row[10];
          break;
      }
    }
  }
}

// Position 8 picks a pair of modes and position 9 one of the two: '5' with '3' is RTTY, '5' with
// '7' is CW. An unlisted character at position 8 leaves the mode unchanged.
void decodeMode(const std::string& report, std::string& mode) {
  const char c = characterAt(report, 8);
  const bool lowerGroup = oneOf(characterAt(report, 9), "01234");
  if (oneOf(c, "048")) {
    mode = lowerGroup ? "LSB" : "USB";
  } else if (oneOf(c, "159")) {
    mode = lowerGroup ? "RTTY" : "CW";
  } else if (oneOf(c, "26:")) {
    mode = lowerGroup ? "FM" : "AM";
  }
}

}  // namespace

bool isValidReport(const std::string& window) {
  // A shorter reply with "Hz" in place is a fragment, and every field after it would be read
  // from the wrong characters.
  return window.size() >= kReportLength && window.compare(22, 2, "Hz") == 0;
}

std::string reportCharacters(const std::string& report, std::size_t from, std::size_t count) {
  // The range test comes first because substr throws when its start lies past the end.
  std::string text = from >= 1 && from <= report.size() ? report.substr(from - 1, count) : "";
  text.resize(count, ' ');
  return text;
}

void decodeReport(const StatusDecodeTable& table, StatusReport& report, RadioState& radio) {
  std::string& window = report.window;
  // Texts of a digit that matches no row stay empty for this report.
  report.notchText.clear();
  report.syncText.clear();
  report.scanText.clear();
  decodeDigits(table, window, radio, report);
  decodeMode(window, radio.mode);
  report.memoryIndicator = characterAt(window, 1) == '*' ? "MEM" : "   ";
  // In kilohertz a leading zero is blanked: " 07074.0" becomes "  7074.0". This needs the units
  // just decoded and must precede the cutting of the frequency text. It changes the window itself,
  // so later readers of it see the blank too.
  if (radio.units == "K" && characterAt(window, 13) == ' ' && characterAt(window, 14) == '0') {
    window[13] = ' ';
  }
  radio.channelText = reportCharacters(window, 2, 3);
  report.frequencyText = reportCharacters(window, 13, 8);
  report.nameText = reportCharacters(window, 26, 7);
  radio.syncState = report.syncText == "SYNC" ? "ON" : "OFF";
  radio.notchState = report.notchText == "NOTCH" ? "ON" : "OFF";
}

int DIGIT(char c) {
  // Characters below '0' also take this way; lower-case letters reach the final 0.
  if (c <= '9') return roundToInt(textToNumber(std::string(1, c)));
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// Reads only the last two characters: "7F" gives 16 * 7 + 15 = 127.
int HEXDEC(const std::string& text) {
  if (text.size() < 2) return 0;
  return 16 * DIGIT(text[text.size() - 2]) + DIGIT(text.back());
}

// Eight binary digits for a value from 0 to 255, highest first, by taking off each weight that
// fits: 10 gives "00001010".
std::string DECBIN(int value) {
  std::string bits;
  for (int weight = 128; weight >= 2; weight /= 2) {
    if (value / weight >= 1) {
      bits += '1';
      value -= weight;
    } else {
      bits += '0';
    }
  }
  bits += value == 1 ? '1' : '0';
  return bits;
}

}  // namespace talvor
