#include "channels/channel_file_parser.h"

#include <array>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "channels/byte_form.h"
#include "channels/channel_number.h"
#include "radio/controls.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

// The places of the 12 commas of a channel line; false for a line of another shape: other
// than 12 commas, or an empty field from the third to the twelfth.
bool findCommas(std::string_view line, std::array<std::size_t, kChannelLineFields>& commas) {
  std::size_t count = 0;
  std::size_t begin = 0;
  auto comma = [&](std::size_t i) {
    if (count == kChannelLineFields || (count >= 2 && begin == i)) return false;
    commas[count++] = i;
    begin = i + 1;
    return true;
  };
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Eight bytes at a time: a byte equal to ',' leaves its top bit set, exactly.
    constexpr std::uint64_t kCommas = 0x2C2C2C2C2C2C2C2CULL;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    for (; i + 8 <= line.size(); i += 8) {
      std::uint64_t word;
      std::memcpy(&word, line.data() + i, 8);
      const std::uint64_t x = word ^ kCommas;
      std::uint64_t found = ~(((x & kLow7) + kLow7) | x | kLow7);
      for (; found != 0; found &= found - 1)
        if (!comma(i + static_cast<std::size_t>(std::countr_zero(found)) / 8)) return false;
    }
  }
  for (; i < line.size(); ++i)
    if (line[i] == ',' && !comma(i)) return false;
  return count == kChannelLineFields;
}

// The text upper-cased as upperCased does it: the text itself when nothing in it changes,
// else a copy, on the stack for lines of ordinary length. A sort reads every line of a long
// file this way.
class UpperCased {
 public:
  explicit UpperCased(std::string_view text) : text_(text), upper_(text) {
    // Only lower-case letters and bytes beyond ASCII can change, whatever the locale.
    auto changes = [](char ch) {
      const auto c = static_cast<unsigned char>(ch);
      return static_cast<unsigned>(c - 'a') < 26u || c >= 0x80;
    };
    // Eight bytes at a time: a top bit set, or a 7-bit byte from 'a' (0x61) to 'z' (0x7A).
    constexpr std::uint64_t kTop = 0x8080808080808080ULL;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    std::uint64_t any = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + i, 8);
      const std::uint64_t low = word & kLow7;
      any |= (word | ((low + 0x1F1F1F1F1F1F1F1FULL) & ~(low + 0x0505050505050505ULL))) & kTop;
    }
    for (; i < text.size(); ++i) any |= changes(text[i]);
    if (any == 0) return;
    char* copy = shortCopy_.data();
    if (text.size() > shortCopy_.size()) {
      longCopy_.resize(text.size());
      copy = longCopy_.data();
    }
    for (std::size_t k = 0; k < text.size(); ++k)
      copy[k] = changes(text[k])
                    ? static_cast<char>(std::toupper(static_cast<unsigned char>(text[k])))
                    : text[k];
    upper_ = std::string_view(copy, text.size());
  }
  UpperCased(const UpperCased&) = delete;
  UpperCased& operator=(const UpperCased&) = delete;

  // The upper-cased text of a part of the text.
  std::string_view of(std::string_view part) const {
    return upper_.substr(static_cast<std::size_t>(part.data() - text_.data()), part.size());
  }

 private:
  std::string_view text_;
  std::string_view upper_;
  std::array<char, 128> shortCopy_;
  std::string longCopy_;
};

// A field set to a text; the record a sort reads line after line mostly holds it already.
void setField(std::string& field, std::string_view text) {
  if (field.size() == text.size()) {
    std::size_t same = 0;
    while (same < text.size() && field[same] == text[same]) ++same;
    if (same == text.size()) return;
  }
  field.assign(text);
}

// Whether `part` stands in `text`; the fields are a few characters long, too short for
// a library search to pay for its set-up.
bool has(std::string_view text, std::string_view part) {
  if (part.size() > text.size()) return false;
  for (std::size_t i = 0; i + part.size() <= text.size(); ++i) {
    std::size_t j = 0;
    while (j < part.size() && text[i + j] == part[j]) ++j;
    if (j == part.size()) return true;
  }
  return false;
}

// The texts a field is tested for, in order; the last one it contains wins, else the field.
void assignByContainment(std::string& out, std::string_view field,
                         std::initializer_list<std::string_view> tests) {
  for (auto test = tests.end(); test != tests.begin();) {
    --test;
    if (has(field, *test)) {
      setField(out, *test);
      return;
    }
  }
  setField(out, field);
}

void assignAgc(std::string& out, std::string_view field) {
  const bool off = has(field, "OFF");
  if (has(field, "S"))
    setField(out, "S");
  else if (off)
    setField(out, "OFF");
  else if (has(field, "F"))
    setField(out, "F");
  else
    setField(out, field);
}

std::string_view withoutBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A header keeps its "CH"; any other channel, its blanks trimmed, must be digits alone: a
// number followed by anything else (a CR and a command) would reach the receiver with it.
bool channelField(std::string_view upperField, std::string& channel) {
  if (has(upperField, "CH") && textToNumber(upperField) == 0) {
    channel.assign(upperField);
    return true;
  }
  // The receiver has no other channels, and such a number would not survive being cut to 3
  // characters (1234 would store channel 234).
  const std::string_view digits = withoutBlanks(upperField);
  if (!isChannelNumber(digits)) return false;
  int number = 0;
  for (char c : digits) number = number * 10 + (c - '0');  // at most 3 digits after zeros
  // As the number reads as text, a blank and its digits, cut to 3 characters.
  char text[4];
  std::size_t length = 0;
  text[length++] = ' ';
  if (number >= 100) text[length++] = static_cast<char>('0' + number / 100);
  if (number >= 10) text[length++] = static_cast<char>('0' + number / 10 % 10);
  text[length++] = static_cast<char>('0' + number % 10);
  const std::size_t cut = length > 3 ? length - 3 : 0;
  channel.assign(text + cut, length - cut);
  return true;
}

bool frequencyField(std::string_view field, std::string& frequencyText) {
  float mhz = textToNumber(field);
  RNDFREQ("M", mhz);
  bool fits = true;
  frequencyText = layIntoPattern(numberToText(mhz), "  0.00000", 4, &fits);
  // The byte form has no sign: -5 would store 5 MHz.
  return fits && mhz >= 0 && mhz < 100;
}

// Files written the usual CSV way put a blank after each comma: a field's blanks before it
// are no part of it.
std::string_view withoutBlanksBefore(std::string_view field) {
  const std::size_t first = field.find_first_not_of(' ');
  return field.substr(first == std::string_view::npos ? field.size() : first);
}

std::string_view nameField(std::string_view field) {
  const std::string_view name = withoutBlanksBefore(field);
  // A quoted name after blanks is the text between its quotes.
  if (name.size() != field.size() && !name.empty() && name.front() == '"') {
    const std::size_t closing = name.rfind('"');
    return closing == 0 ? name.substr(1) : name.substr(1, closing - 1);
  }
  // Otherwise as a line without blanks after its commas has always been read: one quote at
  // each end removed, blanks kept.
  if (!field.empty() && field.front() == '"') field.remove_prefix(1);
  if (!field.empty() && field.back() == '"') field.remove_suffix(1);
  return field;
}

// PARSER2, or with `wholeRecord` false only the channel, units and frequency set; with
// `knownFrequency` the frequency field is taken to read as that text.
int readChannelLine(std::string_view line, ChannelRecord& record, bool wholeRecord,
                    const std::string_view* knownFrequency = nullptr) {
  record.channelText.clear();
  record.nameText.clear();
  std::array<std::size_t, kChannelLineFields> commas;
  if (!findCommas(line, commas)) return 0;
  auto rawField = [&](std::size_t k) {  // counted from 1; field 13 runs to the end of the line
    const std::size_t begin = k == 1 ? 0 : commas[k - 2] + 1;
    const std::size_t end = k == 13 ? line.size() : commas[k - 1];
    return line.substr(begin, end - begin);
  };
  auto field = [&](std::size_t k) { return withoutBlanksBefore(rawField(k)); };
  // Fields 1 to 10 are read upper-cased.
  const UpperCased upper(line.substr(0, commas[9]));

  // Only the channel and the frequency can refuse the line; the record changes only once
  // both are read.
  std::string channel;
  if (!channelField(upper.of(rawField(1)), channel)) return 0;
  std::string frequency;
  if (knownFrequency)
    frequency.assign(*knownFrequency);
  else if (!frequencyField(field(12), frequency))
    return 0;

  setField(record.channelText, channel);
  // The units stay as written, blanks and all: the load passes over a line without them, and
  // the sorts' rewrites have always grown them.
  assignByContainment(record.units, upper.of(rawField(2)), {"M", "K"});
  setField(record.frequencyText, frequency);
  if (!wholeRecord) return kChannelLineFields;
  assignByContainment(record.syncState, upper.of(field(3)), {"ON", "OFF"});
  assignByContainment(record.memoryLock, upper.of(field(4)), {"ON", "OFF"});
  assignByContainment(record.noiseBlanker, upper.of(field(5)), {"OFF", "N", "W"});
  assignAgc(record.agc, upper.of(field(6)));
  assignByContainment(record.gain, upper.of(field(7)), {"OFF", "PRE", "ATTN"});
  assignByContainment(record.notchState, upper.of(field(8)), {"ON", "OFF"});
  assignByContainment(record.antenna, upper.of(field(9)), {"1", "VHF", "2"});
  assignByContainment(record.mode, upper.of(field(10)), {"LSB", "USB", "RTTY", "CW", "FM", "AM"});
  assignByContainment(record.bandwidth, field(11), {"0.5", "1.8", "2.3", "4.0", "6.0"});
  setField(record.nameText, nameField(rawField(13)));
  return kChannelLineFields;
}

}  // namespace

int PARSER2(std::string_view line, ChannelRecord& record) {
  return readChannelLine(line, record, true);
}

int readChannelLineKeys(std::string_view line, ChannelRecord& record) {
  return readChannelLine(line, record, false);
}

int readChannelLineAgain(std::string_view line, ChannelRecord& record,
                         std::string_view frequencyText) {
  return readChannelLine(line, record, true, &frequencyText);
}

bool isChannelLine(int count, const ChannelRecord& record) {
  return count == kChannelLineFields && !contains(record.channelText, "CH");
}

}  // namespace talvor
