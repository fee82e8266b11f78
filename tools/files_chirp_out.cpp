/*
 * Reads a channel file line by line and writes the channels it holds as rows of the generic CSV.
 * Lines that parse as channels go into a map keyed by channel number, so the rows come out in
 * ascending order whatever the order of the input. The output is built whole in memory and written
 * at the end, and the counts are told only after that has succeeded.
 */
#include "tools/files_chirp_out.h"

#include <map>

#include "channels/channel_file_parser.h"
#include "files/channel_comment.h"
#include "files/frequency_text.h"
#include "files/generic_csv.h"
#include "text/file_items.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor::files {

namespace {

struct ChirpOutOptions {
  std::string csv;
  bool force = false;
  bool help = false;
  bool version = false;
};

const Usage kUsage{"chirp-out", "FILE --csv OUT.csv [OPTION]...",
                   "Writes R8BACKUP.SAV or any channel file as the generic CSV of memory channels\n"
                   "(21 columns, UTF-8, CR LF), the receiver's own settings in each Comment."};

std::vector<OptionRow> rowsFor(ChirpOutOptions& o) {
  std::vector<OptionRow> rows = {
      {"--csv", "OUT.csv", "the CSV file to write", storeIn(o.csv)},
      {"--force", "", "replace OUT.csv when it exists",
       [&o](const std::string&) { o.force = true; }},
  };
  addHelpAndVersion(rows, o.help, o.version);
  return rows;
}

// A mode outside the six becomes "Auto", which chirp-in does not take back: such a channel is left
// out on the way in.
std::string modeName(const std::string& mode) {
  const std::string name = trimBlanks(mode);
  return isOneOf(name, {"AM", "USB", "LSB", "CW", "RTTY", "FM"}) ? name : "Auto";
}

// The values stand in the order of the header row made from kGenericCsvColumns, 21 in all, so a
// column added or moved there must be matched here. Only channel, name, frequency, mode and
// comment come from the record; the rest are the same for each channel.
std::vector<std::string> csvFields(int channel, const ChannelRecord& r, long frequency) {
  return {std::to_string(channel),
          trimBlanks(r.nameText),
          mhzSixDecimals(frequency),
          "",
          "0.000000",
          "",
          "88.5",
          "88.5",
          "023",
          "NN",
          "023",
          "Tone->Tone",
          modeName(r.mode),
          "5.00",
          "",
          "",
          channelComment(r),
          "",
          "",
          "",
          ""};
}

}  // namespace

std::string chirpOutHelp() {
  ChirpOutOptions options;
  return helpText(kUsage, rowsFor(options));
}

int chirpOutCommand(const Call& call) {
  ChirpOutOptions o;
  const std::vector<OptionRow> rows = rowsFor(o);
  std::vector<std::string> operands;
  if (auto status = readCommandLine(call, kUsage, rows, 1, operands, o.help, o.version))
    return *status;
  if (o.csv.empty()) return fail(call, "--csv OUT.csv is needed: the CSV file to write");
  if (!outputsApart(call, operands, {o.csv})) return 1;
  std::string bytes;
  if (!readInput(call, operands[0], bytes)) return 1;

  // As STORE MEM takes a channel file: channel lines only, the later of two for one channel.
  std::map<int, std::pair<ChannelRecord, long>> channels;
  // Counts channel lines and unusable ones alike, but neither blank lines nor headers. Of 10 lines
  // with one unusable and two for the same channel, 8 channels are written.
  int lines = 0;
  int passedOver = 0;
  forEachLine(withoutByteOrderMark(bytes), [&](std::string_view line, std::size_t) {
    if (trimBlanks(std::string(line)).empty()) return;
    ChannelRecord record;
    const int count = PARSER2(line, record);
    // Tested before the count goes up, so a header is neither read nor passed over in the closing
    // message.
    if (count == kChannelLineFields && contains(record.channelText, "CH")) return;  // a header
    ++lines;
    long frequency = 0;
    // An unusable line returns before the map is touched, so it cannot displace an earlier good
    // line for its channel.
    if (!isChannelLine(count, record) || !parseMhz(record.frequencyText, frequency)) {
      ++passedOver;
      return;
    }
    const int channel = roundToInt(textToNumber(record.channelText));
    // Plain assignment replaces what an earlier line stored.
    channels[channel] = {record, frequency};
  });
  // Ends with status 1 before any output is written, unlike chirp-in, which ends with 0 when no
  // channel is left.
  if (channels.empty())
    return fail(call, operands[0] + " holds no channel line (the layout of R8BACKUP.SAV)");

  std::string text;
  text +=
      csvRowText(std::vector<std::string>(kGenericCsvColumns.begin(), kGenericCsvColumns.end()));
  for (const auto& [channel, entry] : channels)
    text += csvRowText(csvFields(channel, entry.first, entry.second));
  if (!writeOutput(call, o.csv, text, o.force)) return 1;
  call.err << "read " << lines << " channel lines: " << channels.size() << " channels written";
  if (passedOver > 0) call.err << ", " << passedOver << " lines that are no channel passed over";
  call.err << "\n";
  return 0;
}

}  // namespace talvor::files
