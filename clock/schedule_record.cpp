/*
 * Converts a schedule entry between a comma-separated line, a ScheduleRecord and the bytes of the
 * work file. PARSER3 checks and normalises a line, workRecordBytes lays the record out,
 * fromWorkRecordBytes cuts it up again and readBackForModel adjusts the result to the receiver
 * model. Both byte conversions rely on kWidths and on the same field order, so a change to one has
 * to be made in the other and in kScheduleRecordSize.
 */
#include "clock/schedule_record.h"

#include <array>
#include <initializer_list>

#include "channels/byte_form.h"
#include "radio/controls.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

// The widths of the 15 fields in the work file; they add up to the record size.
constexpr std::array<std::size_t, 15> kWidths{3, 1, 3, 3, 3, 3, 4, 3, 3, 4, 3, 9, 10, 7, 9};

// The first keyword of the list, in its order, that the field contains anywhere; the field
// itself when it contains none.
std::string firstKeyword(const std::string& field, std::initializer_list<const char*> keywords) {
  // The order of the list decides where keywords overlap: "OFF" has to stand before "F", or an AGC
  // field "OFF" would come out as "F".
  for (const char* keyword : keywords)
    if (contains(field, keyword)) return keyword;
  return field;
}

// A heading ("CH" with no number) is kept as it is, to be told apart by the caller.
std::string channelField(const std::string& field) {
  const std::string text = upperCased(field);
  const float value = textToNumber(text);
  if (contains(text, "CH") && value == 0) return text;
  const std::string number = numberToText(value);
  // The last three characters are kept, the width of the channel field in the work file, so 1234
  // becomes "234".
  return number.size() > 3 ? number.substr(number.size() - 3) : number;
}

std::string frequencyField(const std::string& field) {
  float mhz = textToNumber(field);
  RNDFREQ("M", mhz);
  // The pattern is nine characters long, the width of this field in the work file.
  return layIntoPattern(numberToText(mhz), "  0.00000", 4);
}

std::string nameField(std::string_view field) {
  if (!field.empty() && field.front() == '"') field.remove_prefix(1);
  // Emptiness is tested again because a field of a single quote has nothing left after the first
  // step.
  if (!field.empty() && field.back() == '"') field.remove_suffix(1);
  return std::string(field);
}

std::string fitted(const std::string& text, std::size_t width) {
  std::string out = text.substr(0, width);
  out.resize(width, ' ');
  return out;
}

}  // namespace

int PARSER3(std::string_view line, ScheduleRecord& record) {
  if (line.empty()) return 0;
  std::array<std::size_t, kScheduleLineCommas> commas{};
  std::size_t count = 0;
  // Quotes are not looked at, so a comma inside a quoted name counts too and gets an otherwise
  // complete line refused as its 15th. The test for an empty field runs at a comma, so a line may
  // end right after its 14th one, with an empty end field.
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != ',') continue;
    if (count == commas.size()) return 0;
    // An empty field from the third on.
    if (count >= 2 && commas[count - 1] + 1 == i) return 0;
    commas[count++] = i;
  }
  if (count != commas.size()) return 0;

  auto field = [&](std::size_t k) {  // counted from 1; field 15 runs to the end of the line
    // Field 2, for example, runs from commas[0] + 1 up to commas[1], without the commas
    // themselves.
    const std::size_t begin = k == 1 ? 0 : commas[k - 2] + 1;
    const std::size_t end = k == 15 ? line.size() : commas[k - 1];
    return std::string(line.substr(begin, end - begin));
  };

  // Filled apart from `record`, because a line can still be refused after its channel has been
  // worked out.
  ScheduleRecord parsed;
  ChannelRecord& s = parsed.setting;
  s.channelText = channelField(field(1));
  if (contains(s.channelText, "CH") && textToNumber(s.channelText) == 0) return 0;
  if (field(2).empty()) return 0;
  s.units = firstKeyword(upperCased(field(2)), {"M", "K"});
  s.syncState = firstKeyword(upperCased(field(3)), {"ON", "OFF"});
  s.memoryLock = firstKeyword(upperCased(field(4)), {"ON", "OFF"});
  s.noiseBlanker = firstKeyword(upperCased(field(5)), {"OFF", "N", "W"});
  s.agc = firstKeyword(upperCased(field(6)), {"OFF", "F", "S"});
  s.gain = firstKeyword(upperCased(field(7)), {"OFF", "PRE", "ATTN"});
  s.notchState = firstKeyword(upperCased(field(8)), {"ON", "OFF"});
  s.antenna = firstKeyword(upperCased(field(9)), {"1", "VHF", "2"});
  s.mode = firstKeyword(upperCased(field(10)), {"LSB", "USB", "RTTY", "CW", "FM", "AM"});
  s.bandwidth = firstKeyword(field(11), {"0.5", "1.8", "2.3", "4.0", "6.0"});
  s.frequencyText = frequencyField(field(12));
  s.nameText = nameField(line.substr(commas[11] + 1, commas[12] - commas[11] - 1));
  // Both time fields are stored as typed; readBackForModel upper-cases them when the entry is read
  // back.
  parsed.startField = field(14);
  parsed.endField = field(15);
  record = std::move(parsed);
  return kScheduleLineCommas;
}

std::string workRecordBytes(const ScheduleRecord& record) {
  const ChannelRecord& s = record.setting;
  const std::array<const std::string*, 15> fields{
      &s.channelText, &s.units,         &s.syncState,  &s.memoryLock,      &s.noiseBlanker,
      &s.agc,         &s.gain,          &s.notchState, &s.antenna,         &s.mode,
      &s.bandwidth,   &s.frequencyText, &s.nameText,   &record.startField, &record.endField};
  std::string bytes;
  bytes.reserve(kScheduleRecordSize);
  // The widths fix the offsets, counted from 0: the name lies at bytes 42 to 51 and the start
  // field at 52 to 58, so "0930LTO" just fits.
  for (std::size_t i = 0; i < fields.size(); ++i) bytes += fitted(*fields[i], kWidths[i]);
  return bytes;
}

ScheduleRecord fromWorkRecordBytes(std::string_view bytes) {
  ScheduleRecord record;
  ChannelRecord& s = record.setting;
  const std::array<std::string*, 15> fields{
      &s.channelText, &s.units,         &s.syncState,  &s.memoryLock,      &s.noiseBlanker,
      &s.agc,         &s.gain,          &s.notchState, &s.antenna,         &s.mode,
      &s.bandwidth,   &s.frequencyText, &s.nameText,   &record.startField, &record.endField};
  std::size_t offset = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // substr throws when its start lies beyond the end, hence the test; an empty or short part is
    // then filled up with blanks.
    const std::string_view part =
        offset < bytes.size() ? bytes.substr(offset, kWidths[i]) : std::string_view{};
    *fields[i] = fitted(std::string(part), kWidths[i]);
    offset += kWidths[i];
  }
  return record;
}

void readBackForModel(const std::string& model, ScheduleRecord& record) {
  ChannelRecord& s = record.setting;
  for (std::string* field :
       {&s.channelText, &s.units, &s.syncState, &s.memoryLock, &s.noiseBlanker, &s.agc, &s.gain,
        &s.notchState, &s.antenna, &s.mode, &s.bandwidth, &record.startField, &record.endField})
    *field = upperCased(*field);
  // The mode comes back padded to four characters, as "AM" and two blanks, so it is searched and
  // not compared. A model other than "R8A" gets the wider rule.
  const bool usable =
      model == "R8A" ? contains(s.mode, "AM")
                     : contains(s.mode, "AM") || contains(s.mode, "USB") || contains(s.mode, "LSB");
  if (!usable) s.syncState = "OFF";
}

std::string timeDigits(std::string_view field) {
  std::string digits;
  // Other characters are skipped and no zero is put in front: "9:30L" gives "930".
  for (char c : field) {
    if (c < '0' || c > '9') continue;
    digits += c;
    if (digits.size() == 4) break;
  }
  return digits;
}

}  // namespace talvor
