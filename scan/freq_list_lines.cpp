/*
 * Translates between the text lines of a frequency list and the fixed-width records of its work
 * file. What counts as an entry is decided in splitListLine alone, which PARSER wraps for callers
 * that want copies. Lines are written through PRTSCFRQ, which puts the header in front of the
 * first one; PRTSCFR2 converts the units and then hands over to it. freqListRecord and
 * readFreqListRecord rely on the same two widths and must change together.
 */
#include "scan/freq_list_lines.h"

#include <cctype>

#include "radio/controls.h"
#include "text/numbers.h"

namespace talvor {

namespace {

constexpr const char* kLineEnd = "\r\n";

bool isFrequencyCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '.';
}

// Gives exactly `width` characters: at width 9, "7100" gets five blanks and "14250.12345" is cut
// to "14250.123".
std::string fitted(std::string_view text, std::size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

}  // namespace

// Both results are views into `line` and last only as long as its text does. They stay untouched
// when the answer is false. "7100, WWV" gives "7100" and "WWV".
bool splitListLine(std::string_view line, std::string_view& frequencyText, std::string_view& name) {
  const std::size_t start = line.find_first_not_of(' ');
  // Also refuses a line whose only non-blank character is its last.
  if (start == std::string_view::npos || line.size() <= start + 1) return false;
  std::size_t end = start;
  while (end < line.size() && isFrequencyCharacter(line[end])) ++end;
  if (end == start) return false;
  frequencyText = line.substr(start, end - start);
  std::size_t rest = end;
  while (rest < line.size() && (line[rest] == ' ' || line[rest] == ',')) ++rest;
  name = line.substr(rest);
  return true;
}

void PARSER(std::string_view line, std::string& frequencyText, std::string& name, int& end) {
  std::string_view frequency;
  std::string_view rest;
  if (!splitListLine(line, frequency, rest)) {
    end = 0;
    return;
  }
  frequencyText.assign(frequency);
  name.assign(rest);
  // The frequency view points into `line`, so the pointer difference is its offset. In "  7100
  // WWV" the offset 2 plus the length 4 gives 6, the position of the last digit counted from 1.
  end = static_cast<int>(frequency.data() - line.data() +
                         static_cast<std::ptrdiff_t>(frequency.size()));
}

std::string headerUnits(std::string_view firstLine) {
  std::string units;
  if (firstLine.size() < 3) return units;
  // The loop runs on after a match, which lets the rightmost unit win: "KHZ/MHZ" gives "M".
  for (std::size_t i = 0; i + 3 <= firstLine.size(); ++i) {
    // The cast is needed because toupper is undefined for negative values, which a plain char
    // above 127 can have.
    char a = static_cast<char>(std::toupper(static_cast<unsigned char>(firstLine[i])));
    char b = static_cast<char>(std::toupper(static_cast<unsigned char>(firstLine[i + 1])));
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(firstLine[i + 2])));
    if (b != 'H' || c != 'Z') continue;
    if (a == 'M') units = "M";
    if (a == 'K') units = "K";
  }
  return units;
}

// Any units other than "M", an empty string included, get the kHz header.
std::string freqListHeader(const std::string& units) {
  return units == "M" ? " FREQMHZ    NAME" : " FREQKHZ    NAME";
}

std::string freqListLine(std::string_view frequencyText, std::string_view name) {
  std::string line = fitted(frequencyText, kFreqTextWidth);
  line += "  ";
  line += name;
  return line;
}

void PRTSCFRQ(std::string& file, int& headerFlag, const std::string& units,
              std::string_view frequencyText, std::string_view name) {
  if (headerFlag == 0) {
    file += freqListHeader(units) + kLineEnd;
    headerFlag = 1;
  }
  file += freqListLine(frequencyText, name) + kLineEnd;
}

void PRTSCFR2(std::string& file, int& headerFlag, const std::string& targetUnits,
              std::string_view frequencyText, const std::string& sourceUnits,
              std::string_view name) {
  float value = textToNumber(std::string(frequencyText));
  if (targetUnits == "M" && sourceUnits == "K") value /= 1000;
  if (targetUnits == "K" && sourceUnits == "M") value *= 1000;
  // Rounding follows the conversion because it works in the target units: 7100 in kHz becomes 7.1
  // in MHz first. With equal units the value is only rounded.
  RNDFREQ(targetUnits, value);
  PRTSCFRQ(file, headerFlag, targetUnits, numberToText(value), name);
}

std::string freqListRecord(std::string_view frequencyText, std::string_view name) {
  return fitted(frequencyText, kFreqTextWidth) + fitted(name, kFreqNameWidth);
}

void readFreqListRecord(std::string_view record, std::string& frequencyText, std::string& name) {
  // Filling up first lets a short or empty record come back as blanks; substr would throw on a
  // record of fewer than 9 characters. The fields keep their filling blanks.
  const std::string full = fitted(record, kFreqRecordBytes);
  frequencyText = full.substr(0, kFreqTextWidth);
  name = full.substr(kFreqTextWidth);
}

}  // namespace talvor
