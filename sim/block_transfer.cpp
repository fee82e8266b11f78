// The binary exchanges: block read (BR), block store (BS) and the working settings (Q).
#include <algorithm>
#include <optional>
#include <string_view>

#include "sim/channel_bytes.h"
#include "sim/command_text.h"
#include "sim/emulator.h"

namespace sim {

namespace {

// "lower,upper" with blanks allowed around both numbers.
std::optional<std::pair<int, int>> readRange(std::string_view text) {
  // "12, 40" gives {12, 40}. The split is at the first comma, so a second one lands in the upper
  // number and makes it invalid. The order of the two is not checked: "40,12" passes and later
  // selects no channel.
  const auto comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto first = readWholeNumber(text.substr(0, comma));
  const auto last = readWholeNumber(text.substr(comma + 1));
  if (!first || !last) return std::nullopt;
  return std::pair{*first, *last};
}

std::string describe(const Channel& c) {
  return sampleFrequency(c.freq, true) + " MHz \"" + printable(c.name) + "\"";
}

}  // namespace

// Only queues the read, due kBlockReadDelay after the command. The refusal is appended to the
// newest log entry, so the command has to be logged before this is called.
void Emulator::requestBlockRead(const std::string& range, double t) {
  const auto r = readRange(range);
  if (!r) {
    log_.back() += " (invalid range: ignored)";
    return;
  }
  blockReads_.push_back({t + kBlockReadDelay, r->first, r->second});
}

// Power and answering are tested when the read falls due, not when it was asked for. The range is
// cut to the memory: with 100 channels, 95 to 120 sends 95 to 99.
void Emulator::sendBlockRead(const BlockRead& request) {
  if (!answering_ || !powered_) return;
  std::string bytes;
  const int first = std::max(request.first, 0);
  const int last = std::min(request.last, memories_.count() - 1);
  for (int n = first; n <= last; ++n) {
    const auto record = memories_.record(n);
    bytes.append(record.begin(), record.end());
  }
  transmit(std::move(bytes), request.due);
}

void Emulator::startBlockStore(const std::string& channel) {
  const auto start = readWholeNumber(channel);
  // The records follow whatever the start says; with no valid start none is stored.
  blockValid_ = start.has_value();
  blockChannel_ = start.value_or(0);
  blockStored_ = 0;
  blockPassed_ = 0;
  // Has to happen before the reader gets its next byte, or the first record would be framed as a
  // command line.
  reader_.startBlock();
  if (!blockValid_) log_.back() += " (invalid channel: nothing will be stored)";
}

// A passed-over channel uses up a number just as a record does: after a start at 10, one pass puts
// the next record in channel 11.
void Emulator::blockPass() {
  ++blockChannel_;
  ++blockPassed_;
}

void Emulator::blockRecord(const Frame& frame) {
  // The number advances before any check, so a refused record does not shift the ones after it.
  const int n = blockChannel_++;
  const auto decoded = decodeSettingBytes(frame.bytes);
  const std::string where = "BS channel " + std::to_string(n) + ": ";
  if (!blockValid_ || !memories_.contains(n)) {
    log(where + "outside the memory: ignored");
    return;
  }
  if (!decoded) {
    log(where + printable(std::string(frame.bytes.begin(), frame.bytes.end())) +
        " (invalid settings: unchanged)");
    return;
  }
  const Channel channel{decoded->settings, decoded->freq, channelName(frame.text)};
  memories_.store(n, channel);
  ++blockStored_;
  log(where + describe(channel));
}

void Emulator::blockEnd() {
  log("} (" + std::to_string(blockStored_) + " stored, " + std::to_string(blockPassed_) +
      " passed over)");
}

void Emulator::workingSettings(const SettingBytes& bytes, double t) {
  // Everything is decoded before anything changes, so a refused frame leaves both the scan and the
  // radio as they were.
  const auto decoded = decodeSettingBytes(bytes);
  if (!decoded) {
    log_.back() += " (invalid settings: ignored)";
    return;
  }
  const bool stopped = haltScan();
  radio_.toVfo();
  radio_.settings = decoded->settings;
  radio_.setFreq(decoded->freq);
  // Called last, once the new settings and frequency are in place, and only if haltScan() did stop
  // a scan.
  if (stopped) scanStopped(t);
}

}  // namespace sim
