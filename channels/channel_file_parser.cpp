#include "channels/channel_file_parser.h"

#include <array>
#include <vector>

#include "channels/byte_form.h"
#include "channels/channel_number.h"
#include "radio/controls.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

// The texts a field is tested for, in order; the last one it contains wins.
std::string mapByContainment(const std::string& field, std::initializer_list<const char*> tests) {
  std::string result = field;
  for (const char* test : tests)
    if (contains(field, test)) result = test;
  return result;
}

std::string mapAgc(const std::string& field) {
  std::string result = field;
  if (contains(field, "OFF")) result = "OFF";
  if (contains(field, "F") && !contains(field, "OFF")) result = "F";
  if (contains(field, "S")) result = "S";
  return result;
}

// A header keeps its "CH"; any other channel, its blanks trimmed, must be digits alone: a
// number followed by anything else (a CR and a command) would reach the receiver with it.
bool channelField(const std::string& field, std::string& channel) {
  const std::string text = upperCased(field);
  if (contains(text, "CH") && textToNumber(text) == 0) {
    channel = text;
    return true;
  }
  // The receiver has no other channels, and such a number would not survive being cut to 3
  // characters (1234 would store channel 234).
  const std::string digits = trimBlanks(text);
  if (!isChannelNumber(digits)) return false;
  const std::string number = numberToText(textToNumber(digits));
  channel = number.size() > 3 ? number.substr(number.size() - 3) : number;
  return true;
}

bool frequencyField(const std::string& field, std::string& frequencyText) {
  float mhz = textToNumber(field);
  RNDFREQ("M", mhz);
  bool fits = true;
  frequencyText = layIntoPattern(numberToText(mhz), "  0.00000", 4, &fits);
  // The byte form has no sign: -5 would store 5 MHz.
  return fits && mhz >= 0 && mhz < 100;
}

std::string nameField(std::string field) {
  if (!field.empty() && field.front() == '"') field.erase(0, 1);
  if (!field.empty() && field.back() == '"') field.pop_back();
  return field;
}

}  // namespace

int PARSER2(const std::string& line, ChannelRecord& record) {
  record.channelText.clear();
  record.nameText.clear();
  std::array<std::size_t, kChannelLineFields> commas{};
  int count = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != ',') continue;
    if (count == kChannelLineFields) return 0;
    commas[static_cast<std::size_t>(count)] = i;
    ++count;
    if (count > 2 && commas[static_cast<std::size_t>(count - 2)] + 1 == i) return 0;
  }
  if (count != kChannelLineFields) return 0;

  auto field = [&](int k) {  // fields counted from 1; field 13 runs to the end of the line
    const std::size_t begin = k == 1 ? 0 : commas[static_cast<std::size_t>(k - 2)] + 1;
    const std::size_t end = k == 13 ? line.size() : commas[static_cast<std::size_t>(k - 1)];
    return line.substr(begin, end - begin);
  };

  ChannelRecord parsed;
  if (!channelField(field(1), parsed.channelText)) return 0;
  parsed.units = mapByContainment(upperCased(field(2)), {"M", "K"});
  parsed.syncState = mapByContainment(upperCased(field(3)), {"ON", "OFF"});
  parsed.memoryLock = mapByContainment(upperCased(field(4)), {"ON", "OFF"});
  parsed.noiseBlanker = mapByContainment(upperCased(field(5)), {"OFF", "N", "W"});
  parsed.agc = mapAgc(upperCased(field(6)));
  parsed.gain = mapByContainment(upperCased(field(7)), {"OFF", "PRE", "ATTN"});
  parsed.notchState = mapByContainment(upperCased(field(8)), {"ON", "OFF"});
  parsed.antenna = mapByContainment(upperCased(field(9)), {"1", "VHF", "2"});
  parsed.mode = mapByContainment(upperCased(field(10)), {"LSB", "USB", "RTTY", "CW", "FM", "AM"});
  parsed.bandwidth = mapByContainment(field(11), {"0.5", "1.8", "2.3", "4.0", "6.0"});
  if (!frequencyField(field(12), parsed.frequencyText)) return 0;
  parsed.nameText = nameField(field(13));
  record = std::move(parsed);
  return kChannelLineFields;
}

bool isChannelLine(int count, const ChannelRecord& record) {
  return count == kChannelLineFields && !contains(record.channelText, "CH");
}

}  // namespace talvor
