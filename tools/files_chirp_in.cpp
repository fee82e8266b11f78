/*
 * Converts the rows of a generic CSV into receiver channels and writes them as one channel file.
 * The options are checked before the input is read, and each row then passes a chain of tests:
 * field count, location, frequency, mode and channel number. A row that fails is named on the
 * error stream, counted under one reason and left out, while the run goes on. Accepted rows go
 * into a map keyed by channel, which settles duplicates in favour of the later row and puts the
 * output in channel order. A summary closes the run.
 */
#include "tools/files_chirp_in.h"

#include <map>

#include "channels/channel_lines.h"
#include "files/channel_comment.h"
#include "files/frequency_text.h"
#include "files/generic_csv.h"
#include "files/receiver_characters.h"
#include "files/receiver_settings.h"
#include "text/text_helpers.h"

namespace talvor::files {

namespace {

constexpr std::size_t kNameWidth = 7;  // what the receiver holds of a name
constexpr int kHighestChannel = 999;

struct ChirpInOptions {
  std::string channels;
  std::string first;
  std::string agc;
  std::string antenna;
  std::string bandwidth;
  bool force = false;
  bool help = false;
  bool version = false;
};

const Usage kUsage{"chirp-in", "FILE.csv --channels OUT [OPTION]...",
                   "Writes the memory channels of a generic CSV file that the receiver can hold\n"
                   "(0.1-30 MHz; AM, USB, LSB, CW, RTTY, FM) as a channel file for STORE MEM."};

// The rows keep references to the fields of `o`, which must live at least as long as they do.
std::vector<OptionRow> rowsFor(ChirpInOptions& o) {
  std::vector<OptionRow> rows = {
      {"--channels", "OUT", "the channel file to write", storeIn(o.channels)},
      {"--first", "N", "number the channels from N in file order, not from Location",
       storeIn(o.first)},
      {"--agc", "AGC", "FAST, SLOW or OFF (default SLOW)", storeIn(o.agc)},
      {"--antenna", "ANT", "1, 2 or VHF (default 1)", storeIn(o.antenna)},
      {"--bandwidth", "KHZ", "0.5, 1.8, 2.3, 4.0 or 6.0 (default by mode: 6.0 AM and FM, 2.3 SSB)",
       storeIn(o.bandwidth)},
      {"--force", "", "replace OUT when it exists", [&o](const std::string&) { o.force = true; }},
  };
  addHelpAndVersion(rows, o.help, o.version);
  return rows;
}

// Accepts digits only, with blanks around them: " 007 " gives 7, while "-1", "4.0" and an empty
// text are refused. On a refusal `number` may already hold the digits read so far, so callers must
// not use it then.
bool readWholeNumber(const std::string& text, int& number) {
  const std::string digits = trimBlanks(text);
  // Six digits reach at most 999999, so the sum below cannot overflow an int.
  if (digits.empty() || digits.size() > 6) return false;
  number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  return true;
}

std::string defaultBandwidth(const std::string& mode) {
  if (mode == "USB" || mode == "LSB") return "2.3";
  if (mode == "CW" || mode == "RTTY") return "1.8";
  return "6.0";
}

// The overrides from the command line as receiverAgc and its companions return them; an empty
// field leaves the record's own value in place.
struct Settings {
  std::string agc;
  std::string antenna;
  std::string bandwidth;
};

void setIfGiven(std::string& field, const std::string& value) {
  if (!value.empty()) field = value;
}

// A row that adds no channel to the result counts under exactly one of these, so their sum equals
// the rows read less the channels written.
struct Reasons {
  int outsideRange = 0;
  int mode = 0;
  int channel = 0;
  int malformed = 0;
  int replaced = 0;
};

// Five rows, one of them at 100 MHz and two for the same channel, give 3 channels written and 2
// left out: one outside the range and one replaced. Reasons with a zero count are not mentioned,
// and without any the brackets go too.
std::string summary(int read, int written, const Reasons& r) {
  std::string parts;
  auto add = [&parts](int count, const char* what) {
    if (count == 0) return;
    if (!parts.empty()) parts += ", ";
    parts += std::to_string(count) + " " + what;
  };
  add(r.outsideRange, "outside 0.1-30 MHz");
  add(r.mode, "in a mode the receiver lacks");
  add(r.channel, "outside channels 0-999");
  add(r.malformed, "malformed");
  add(r.replaced, "replaced by a later row for the same channel");
  std::string line = "read " + std::to_string(read) + " rows: " + std::to_string(written) +
                     " channels written, " + std::to_string(read - written) + " left out";
  return parts.empty() ? line : line + " (" + parts + ")";
}

}  // namespace

std::string chirpInHelp() {
  ChirpInOptions options;
  return helpText(kUsage, rowsFor(options));
}

int chirpInCommand(const Call& call) {
  ChirpInOptions o;
  const std::vector<OptionRow> rows = rowsFor(o);
  std::vector<std::string> operands;
  if (auto status = readCommandLine(call, kUsage, rows, 1, operands, o.help, o.version))
    return *status;
  if (o.channels.empty()) return fail(call, "--channels OUT is needed: the channel file to write");
  if (!outputsApart(call, operands, {o.channels})) return 1;
  // -1 stands for no --first, in which case channels are numbered from Location; from 0 up it is
  // the next number to hand out.
  int next = -1;
  if (!o.first.empty() && (!readWholeNumber(o.first, next) || next > kHighestChannel))
    return fail(call, "--first takes a channel from 0 to 999, not " + o.first);
  // An empty result for a value that was given means the value is not accepted. The three tests
  // below therefore look at the option as typed as well as at the result, so that an option left
  // out is no error.
  Settings given{receiverAgc(o.agc), receiverAntenna(o.antenna), receiverBandwidth(o.bandwidth)};
  if (!o.agc.empty() && given.agc.empty())
    return fail(call, "--agc takes FAST, SLOW or OFF, not " + o.agc);
  if (!o.antenna.empty() && given.antenna.empty())
    return fail(call, "--antenna takes 1, 2 or VHF, not " + o.antenna);
  if (!o.bandwidth.empty() && given.bandwidth.empty())
    return fail(call, "--bandwidth takes 0.5, 1.8, 2.3, 4.0 or 6.0, not " + o.bandwidth);

  std::string bytes;
  if (!readInput(call, operands[0], bytes)) return 1;
  GenericCsv csv;
  std::string error;
  if (!readGenericCsv(bytes, csv, error))
    return fail(call, operands[0] + " is no generic CSV of memories: " + error);
  // Only Frequency and Mode are checked for below; a missing Name or Comment column reads as empty
  // text in each row.
  const int locationColumn = columnOf(csv, "Location");
  const int frequencyColumn = columnOf(csv, "Frequency");
  const int modeColumn = columnOf(csv, "Mode");
  const int nameColumn = columnOf(csv, "Name");
  const int commentColumn = columnOf(csv, "Comment");
  if (frequencyColumn < 0 || modeColumn < 0)
    return fail(
        call, operands[0] + " has no " + (frequencyColumn < 0 ? "Frequency" : "Mode") + " column");

  ReceiverCharacters characters;
  Reasons reasons;
  std::map<int, std::pair<int, ChannelRecord>> channels;  // channel -> (row, record)
  auto leaveOut = [&](const CsvRow& row, int& count, const std::string& why) {
    ++count;
    call.err << kProgramName << " chirp-in: row " << row.line << ": " << why << "\n";
  };
  for (const CsvRow& row : csv.rows) {
    // Must come first: it guarantees that the index of a header column is valid in this row when
    // `field` looks it up.
    if (row.fields.size() < csv.header.size()) {
      leaveOut(row, reasons.malformed, "fewer fields than the header");
      continue;
    }
    auto field = [&row](int column) {
      return column < 0 ? std::string() : row.fields[static_cast<std::size_t>(column)];
    };
    int location = 0;
    if (!readWholeNumber(field(locationColumn), location)) {
      leaveOut(row, reasons.malformed, "Location " + field(locationColumn) + " is no channel");
      continue;
    }
    long frequency = 0;
    if (!parseMhz(field(frequencyColumn), frequency) || frequency == 0) {
      leaveOut(row, reasons.malformed, "no frequency (" + field(frequencyColumn) + ")");
      continue;
    }
    // Frequencies are in tens of Hz here: 0.1 MHz is 10000 and 30 MHz is 3000000, and both ends
    // are accepted.
    if (frequency < 10000 || frequency > 3000000) {
      leaveOut(row, reasons.outsideRange,
               trimBlanks(field(frequencyColumn)) + " MHz is outside 0.1-30 MHz");
      continue;
    }
    const std::string modeName = trimBlanks(field(modeColumn));
    // NFM is the one foreign mode name translated; the others must be known to receiverMode.
    const std::string mode = modeName == "NFM" ? "FM" : receiverMode(modeName);
    // The name must also be in capitals already, so "Auto" is refused whatever receiverMode makes
    // of it.
    if (mode.empty() || upperCased(modeName) != modeName) {
      leaveOut(row, reasons.mode, "mode " + modeName + " is not one the receiver has");
      continue;
    }
    const int channel = next >= 0 ? next : location;
    if (channel > kHighestChannel) {
      leaveOut(row, reasons.channel, "channel " + std::to_string(channel) + " is beyond 999");
      continue;
    }
    // Moves on only for a row that has passed the tests, so rows left out leave no gap in the
    // numbering. With --first 998 the first two accepted rows get 998 and 999; the number then
    // stays at 1000 and further rows are left out as beyond 999.
    if (next >= 0) ++next;
    // Trimmed before the cut, so leading blanks do not use up the width: "  radio romania" becomes
    // "RADIO R".
    const std::string name =
        trimBlanks(upperCased(characters.fromUtf8(field(nameColumn)))).substr(0, kNameWidth);
    ChannelRecord record = plainChannel(std::to_string(channel), mhzField(frequency), mode,
                                        defaultBandwidth(mode), name);
    // The order sets the precedence: defaults by mode first, then the row's comment, and last the
    // command line, which wins over both.
    readChannelComment(field(commentColumn), record);
    setIfGiven(record.agc, given.agc);
    setIfGiven(record.antenna, given.antenna);
    setIfGiven(record.bandwidth, given.bandwidth);
    // try_emplace leaves an existing entry alone, so `at` still gives the earlier row's line for
    // the message before the entry is overwritten.
    auto [at, added] = channels.try_emplace(channel, row.line, record);
    if (!added) {
      ++reasons.replaced;
      call.err << kProgramName << " chirp-in: row " << row.line << ": channel " << channel
               << " again, in place of row " << at->second.first << "\n";
      at->second = {row.line, record};
    }
  }
  const int read = static_cast<int>(csv.rows.size());
  const int written = static_cast<int>(channels.size());
  // No usable row is not treated as an error: the status is 0, and a file already at the output
  // path stays as it was.
  if (channels.empty()) {
    call.err << summary(read, written, reasons) << "; " << o.channels << " not written\n";
    return 0;
  }
  std::string text;
  int lineCount = 0;
  for (const auto& [channel, entry] : channels) PRTSCLST(text, lineCount, entry.second);
  if (!writeOutput(call, o.channels, text, o.force)) return 1;
  call.err << summary(read, written, reasons) << "\n";
  return 0;
}

}  // namespace talvor::files
