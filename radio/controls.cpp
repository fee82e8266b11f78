/*
 * Builds the receiver's command texts for tuning, scan resolution and channel names; nothing is
 * sent here. Tuning has two paths: tuningCode rounds a number through RNDFREQ, while tuningCommand
 * and listTuningCommand work on the text and cut surplus digits without rounding.
 */
#include "radio/controls.h"

#include <cctype>
#include <cmath>

#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

void RNDFREQ(const std::string& units, float& frequency) {
  if (units == "M") {
    // For "M", 9.87627 becomes 9876.27, split into 9876 and 27 hundredths.
    const float thousandths = frequency * 1000.0f;
    const float k = std::floor(thousandths);
    const float hundredths = static_cast<float>(roundToInt((thousandths - k) * 100.0f));
    // The step chosen, as the single-precision value nearest it: the sum and quotient in
    // single precision can land one below, which prints a 9.87627 as 9.876269.
    frequency = static_cast<float>((static_cast<double>(k) + hundredths / 100.0) / 1000.0);
  } else {
    const float whole = std::floor(frequency);
    const float hundredths = static_cast<float>(roundToInt((frequency - whole) * 100.0f));
    frequency = whole + hundredths / 100.0f;
  }
}

void STEPADJ(float& step, float& frequency) {
  // The sign flips before the addition, so repeated calls alternate: a step of 5 first lowers the
  // frequency by 5, then raises it again.
  step = -step;
  frequency = frequency + step;
}

std::string tuningCode(const std::string& units, const std::string& commandText) {
  // The first character is the command letter and is dropped before the number is read.
  float frequency = textToNumber(commandText.size() > 1 ? commandText.substr(1) : "");
  RNDFREQ(units, frequency);
  std::string code = "F" + numberToText(frequency);
  if (code.find('.') == std::string::npos) code += '.';
  return code;
}

void blankPastTenHertz(std::string& frequencyText, const std::string& units) {
  // The point counts as the first character.
  const std::size_t keep = units == "M" ? 6 : 3;
  const std::size_t point = frequencyText.find('.');
  if (point == std::string::npos) return;
  // Blanks replace the digits so the length stays the same: with "M", "7.1234567" keeps five
  // decimals and ends in two blanks.
  for (std::size_t i = point + keep; i < frequencyText.size(); ++i) frequencyText[i] = ' ';
}

std::string tuningCommand(const std::string& frequencyText, const std::string& units) {
  std::string command = "F" + frequencyText;
  if (command.find('.') == std::string::npos) return command + ".";
  blankPastTenHertz(command, units);
  return command;
}

std::string listTuningCommand(std::string& frequencyText, const std::string& units) {
  std::string& t = frequencyText;
  if (t.find('.') != std::string::npos) {
    blankPastTenHertz(t, units);
  } else {
    // The first blank after a digit becomes the point, in the caller's own text; leading blanks
    // are passed over, so " 7100 " becomes " 7100.".
    for (std::size_t i = 1; i < t.size(); ++i) {
      if (t[i] == ' ' && t[i - 1] != ' ') {
        t[i] = '.';
        break;
      }
    }
  }
  return "F" + t;
}

std::string scanResolutionCode(const std::string& letter) {
  if (letter == "F") return "ST1";
  if (letter == "M") return "ST2";
  if (letter == "C") return "ST3";
  return "";
}

std::string channelNameCode(const std::string& typedName) {
  // The cut to seven characters comes first: "My Antenna" gives "NCMY.ANTE".
  std::string name = upperCased(typedName.substr(0, 7));
  for (char& c : name) {
    if (c == ' ') c = '.';
  }
  return "NC" + name;
}

}  // namespace talvor
