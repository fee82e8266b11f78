#include "channels/read_memories.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "channels/channel_lines.h"
#include "platform/files.h"
#include "radio/receiver_commands.h"
#include "radio/status_report.h"
#include "screen/line_editor.h"
#include "screen/progress_line.h"
#include "text/file_items.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

// One block of ten channels always fits; anything past this is not kept.
constexpr std::size_t kReplyRecords = 11;
constexpr double kBlockSize = 10;

// The value of a byte's hexadecimal text read as a decimal number: 56h gives 56.
float packedValue(unsigned char byte) {
  char hex[4];
  std::snprintf(hex, sizeof hex, "%X", byte);
  return textToNumber(hex);
}

std::string pick(const std::string& bits,
                 const std::vector<std::pair<const char*, const char*>>& table,
                 const char* otherwise) {
  for (const auto& [code, text] : table)
    if (bits == code) return text;
  return otherwise;
}

// Bytes as they arrive, every 14 one record, until 0.15 s pass without one. A device that
// goes on sending past a full block and as much again is no receiver answering: the reply
// ends there, so that the read goes on and Esc is looked at.
std::vector<std::string> collectReply(SerialLink& link) {
  constexpr std::size_t kMostPassedOver = kReplyRecords * kMemoryRecordBytes;
  std::vector<std::string> records;
  std::string current;
  std::size_t passedOver = 0;
  for (;;) {
    while (link.dataWaiting()) {
      const char byte = static_cast<char>(link.readByte());
      if (records.size() == kReplyRecords) {
        if (++passedOver > kMostPassedOver) return records;
        continue;
      }
      current += byte;
      if (current.size() == kMemoryRecordBytes) {
        records.push_back(current);
        current.clear();
      }
    }
    link.DEEPSLP(kQuerySettle);
    if (!link.dataWaiting()) return records;
  }
}

// A record as a receiver sends it: empty (all 255), or packed decimal digits for the
// frequency within the receiver's range and a name of printable characters. Anything else
// is a line that garbled the answer, whose channels must not replace the backup's.
bool plausibleMemoryRecord(const std::string& bytes) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i - 1]); };
  if (bytes.size() != kMemoryRecordBytes) return false;
  if (byte(1) == 255) {
    for (std::size_t i = 2; i <= kMemoryRecordBytes; ++i)
      if (byte(i) != 255) return false;
    return true;
  }
  for (std::size_t i = 2; i <= 5; ++i)
    if ((byte(i) >> 4) > 9 || (byte(i) & 15) > 9) return false;
  const double mhz = packedValue(byte(5)) * 10.0 + packedValue(byte(4)) / 10.0 +
                     packedValue(byte(3)) / 1000.0 + packedValue(byte(2)) / 100000.0;
  if (mhz < 0.1 - 1e-9 || mhz > 30 + 1e-9) return false;
  for (std::size_t i = 8; i <= kMemoryRecordBytes; ++i)
    if (byte(i) < 32 || byte(i) > 126) return false;
  return true;
}

std::string askAt21(Program& program, const std::string& prompt) {
  std::string answer = INNER(program, prompt, 21, 12);
  program.console.blankRow(21);
  return answer;
}

}  // namespace

bool decodeMemoryRecord(const std::string& bytes, ChannelRecord& channel, float& frequencyMhz) {
  if (bytes.size() < kMemoryRecordBytes) return false;
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i - 1]); };
  const std::string a = DECBIN(byte(1));
  const std::string b = DECBIN(byte(6));
  const std::string c = DECBIN(byte(7));
  if (a == "11111111") return false;

  frequencyMhz =
      static_cast<float>(packedValue(byte(5)) * 10.0 + packedValue(byte(4)) / 10.0 +
                         packedValue(byte(3)) / 1000.0 + packedValue(byte(2)) / 100000.0);
  std::string name;
  for (std::size_t i = 8; i <= kMemoryRecordBytes; ++i)
    if (bytes[i - 1] != '\r' && bytes[i - 1] != '\n') name += bytes[i - 1];
  channel.nameText = formatMask("\\        \\", name);

  channel.units = a[3] == '1' ? "M" : "K";
  channel.syncState = a[5] == '1' ? "ON " : "OFF";
  channel.memoryLock = a[6] == '1' ? "ON " : "OFF";
  channel.noiseBlanker = pick(b.substr(0, 2), {{"00", "OFF"}, {"01", "N  "}, {"11", "W  "}}, "   ");
  channel.agc = pick(b.substr(2, 2), {{"00", "OFF"}, {"10", "F  "}, {"11", "S  "}}, "   ");
  channel.gain = "NONE";
  if (b[4] == '1') channel.gain = "PRE ";
  if (b[5] == '1') channel.gain = "ATTN";
  channel.notchState = b[6] == '1' ? "ON " : "OFF";
  channel.antenna = pick(c.substr(0, 2), {{"00", "1  "}, {"01", "VHF"}, {"10", "2  "}}, "   ");
  channel.mode = pick(c.substr(2, 3),
                      {{"000", "LSB "},
                       {"001", "USB "},
                       {"010", "RTTY"},
                       {"011", "CW  "},
                       {"100", "FM  "},
                       {"101", "AM  "}},
                      "    ");
  channel.bandwidth =
      pick(c.substr(5, 3),
           {{"000", "0.5"}, {"001", "1.8"}, {"010", "2.3"}, {"011", "4.0"}, {"100", "6.0"}}, "   ");
  return true;
}

namespace {

// Shows why the file was not replaced, for 2 s; the working mark goes.
MemoryRead endWithMessage(Program& program, const std::string& message) {
  Console& console = program.console;
  clearProgress(program);
  console.printAt(22, 12, message);
  console.pauseOrKey(2);
  console.printAt(21, 12, std::string(8, ' '));
  return {};
}

// The configuration and the S-unit calibration, which a memory read must not replace.
bool isProgramFile(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  const std::string base = upperCased(slash == std::string::npos ? name : name.substr(slash + 1));
  return base == "TALVOR.CFG" || base == "SUNITS.R8A";
}

// The range bound to the model's channels: no request goes past its memory, so a mistyped
// upper channel cannot start hours of blocks.
void boundToMemory(double highest, double& value, std::string& text) {
  const double bounded = value < 0 ? 0 : (value > highest ? highest : value);
  if (bounded == value) return;
  value = bounded;
  text = numberToText(static_cast<float>(value));
}

}  // namespace

bool confirmOverwrite(Program& program, const std::string& name) {
  for (;;) {
    const std::string answer =
        INNER(program, "DO YOU REALLY WANT TO OVERWRITE FILE " + name + " (Y/N)?>", 21, 12);
    program.console.blankRow(21);
    if (answer == "N") return false;
    if (answer == "Y") return true;
  }
}

MemoryRead readMemories(Program& program, std::string lowerText, std::string upperText,
                        std::string outputName) {
  Console& console = program.console;
  SerialLink& link = program.link;
  if (program.loop.backupFlag != "YES") {
    lowerText = askAt21(program, "LOWER CHANNEL>");
    upperText = askAt21(program, "UPPER CHANNEL>");
    for (;;) {
      outputName = INNER(program, "NAME OF OUTPUT FILE>", 21, 12);
      if (outputName.empty()) {
        console.blankRow(21);
        return {};
      }
      outputName = matchFileName(program.machine.files, outputName);
      if (!isProgramFile(outputName)) break;
      console.blankRow(21);
      console.printAt(22, 12, outputName + " IS A FILE OF THE PROGRAM- CHOOSE ANOTHER NAME");
      console.pauseOrKey(2);
      console.blankRow(22);
    }
    console.blankRow(21);
    if (FILEXIST(program.machine.files, outputName) == 1 && !confirmOverwrite(program, outputName))
      return {};
  }
  console.blankRow(21);
  console.printAt(21, 12, " WORKING");

  // Whole numbers in double precision, so that any range is walked to its end.
  const double highest = highestChannel(program.options.model);
  double lo = textToNumber(lowerText);
  double hi = textToNumber(upperText);
  boundToMemory(highest, lo, lowerText);
  boundToMemory(highest, hi, upperText);
  double first = lo;
  double last = hi;
  if (hi - lo >= kBlockSize) {
    last = lo + kBlockSize - 1;
    upperText = numberToText(static_cast<float>(last));
  }

  std::string file;
  int lineCount = 0;
  const double startedAt = program.machine.clock.elapsed();
  const long total = static_cast<long>(hi - lo) + 1;
  for (;;) {
    // A device that has gone ends the read at once, as a receiver lost during it does.
    if (link.disconnected())
      return endWithMessage(program, "NO ANSWER FROM RADIO AT CHANNEL " +
                                         std::to_string(static_cast<long>(first)) + "- " +
                                         outputName + " NOT WRITTEN");
    requestMemoryBlock(link, lowerText, upperText);
    const std::vector<std::string> records = collectReply(link);
    // Every block lies in the memory, so a silent one is a receiver lost during the read: a
    // file with the channels up to there in place of the last backup would lose the rest.
    if (records.empty())
      return endWithMessage(program, "NO ANSWER FROM RADIO AT CHANNEL " +
                                         std::to_string(static_cast<long>(first)) + "- " +
                                         outputName + " NOT WRITTEN");
    // A block that lost channels on the way, or whose bytes are no records, is a failed
    // read as a silent one is: a file with channels missing or garbled would replace a good
    // backup.
    const std::size_t expected = static_cast<std::size_t>(last - first) + 1;
    if (records.size() < expected)
      return endWithMessage(program, "NO ANSWER FROM RADIO AT CHANNEL " +
                                         std::to_string(static_cast<long>(first) +
                                                        static_cast<long>(records.size())) +
                                         "- " + outputName + " NOT WRITTEN");
    for (std::size_t r = 0; r < records.size(); ++r)
      if (r >= expected || !plausibleMemoryRecord(records[r]))
        return endWithMessage(
            program, "BAD ANSWER FROM RADIO AT CHANNEL " +
                         std::to_string(static_cast<long>(first) + static_cast<long>(r)) + "- " +
                         outputName + " NOT WRITTEN");
    for (std::size_t r = 0; r < records.size(); ++r) {
      ChannelRecord channel = workingChannel(program);
      float frequencyMhz = 0;
      if (!decodeMemoryRecord(records[r], channel, frequencyMhz)) continue;
      // The settings become the working channel's; frequency and name go to the file only.
      ChannelRecord working = channel;
      working.frequencyText = program.channels.frequencyText;
      working.nameText = program.channels.nameText;
      setWorkingChannel(program, working);
      appendChannelLine(file, lineCount,
                        backupLine(first + static_cast<double>(r), channel, frequencyMhz));
    }
    if (static_cast<double>(total) > kBlockSize)
      showProgress(program, channelProgressText(static_cast<long>(last - lo) + 1, total,
                                                program.machine.clock.elapsed() - startedAt));
    if (last >= hi || !(last + 1 > last)) break;
    // Between blocks Esc stops the read; other keys wait for the prompt.
    if (console.escapeTyped())
      return endWithMessage(program, "STOPPED- " + outputName + " NOT WRITTEN");
    first = last + 1;
    last = std::min(first + kBlockSize - 1, hi);
    lowerText = numberToText(static_cast<float>(first));
    upperText = numberToText(static_cast<float>(last));
  }

  // A receiver whose memory lost its battery answers every channel as empty: an empty file
  // in place of the last backup would lose every channel in it.
  if (lineCount == 0) {
    const bool exists = FILEXIST(program.machine.files, outputName) == 1;
    return endWithMessage(program, "NO STORED CHANNELS IN RADIO- " + outputName +
                                       (exists ? " KEPT" : " NOT WRITTEN"));
  }
  // The old file stays whole until the new one is complete.
  clearProgress(program);
  if (!program.machine.files.replace(outputName, file)) {
    console.printAt(22, 12, "FILE " + outputName + " CANNOT BE WRITTEN");
    console.pauseOrKey(2);
    console.printAt(21, 12, std::string(8, ' '));
    return {};
  }
  console.printAt(21, 12, std::string(8, ' '));
  // A read of one block is over before progress could show; only long work reports its end.
  return {outputName, static_cast<double>(total) > kBlockSize ? lineCount : 0};
}

void showWritten(Program& program, const MemoryRead& read) {
  if (read.channels <= 0) return;
  program.console.printAt(22, 12,
                          read.file + " WRITTEN- " + std::to_string(read.channels) + " CHANNELS");
}

}  // namespace talvor
