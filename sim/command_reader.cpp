/*
 * Frames the incoming bytes one at a time with a state machine whose state lasts between calls, so
 * a frame may arrive in pieces. Command lines gather in line_, binary frames in pending_, and
 * finished frames are appended to the caller's vector. Block states are entered only through
 * startBlock(), so the caller must act on a BS line before feeding the byte that follows it.
 */
#include "sim/command_reader.h"

namespace sim {

namespace {

constexpr std::uint8_t kCr = 13;
constexpr std::uint8_t kLf = 10;
constexpr std::uint8_t kPassOver = 127;  // a passed-over channel, or the end of a short name
constexpr std::uint8_t kBlockEnd = '}';

}  // namespace

void CommandReader::startBlock() {
  state_ = State::BlockStart;
  line_.clear();
}

void CommandReader::feed(std::uint8_t byte, std::vector<Frame>& frames) {
  if (inBlock()) {
    feedBlock(byte, frames);
  } else if (state_ == State::Setting) {
    // The seven bytes are taken whatever their value, so a 13 among them is data; only the eighth
    // byte is tested as the carriage return.
    if (count_ < pending_.bytes.size()) {
      pending_.bytes[count_++] = byte;
      return;
    }
    state_ = State::Text;
    if (byte == kCr) {
      frames.push_back({Frame::Kind::Setting, {}, pending_.bytes});
      return;
    }
    // A broken frame is dropped; the byte may begin the next command.
    feedText(byte, frames);
  } else {
    feedText(byte, frames);
  }
}

void CommandReader::feedText(std::uint8_t byte, std::vector<Frame>& frames) {
  if (line_.empty()) {
    // Skips the line feed of a CR LF pair, which would otherwise become the first character of the
    // next command.
    if (byte == kLf) return;
    // Only the first character of a line can be a step key, so the U in "TU" stays part of its
    // command.
    if (binary_ && (byte == 'U' || byte == 'D')) {
      frames.push_back({Frame::Kind::Step, std::string(1, static_cast<char>(byte)), {}});
      return;
    }
    if (binary_ && byte == 'Q') {
      state_ = State::Setting;
      count_ = 0;
      return;
    }
  }
  if (byte == kCr) {
    if (!line_.empty()) frames.push_back({Frame::Kind::Line, line_, {}});
    line_.clear();
    return;
  }
  if (line_.size() < kMaxLine) line_.push_back(static_cast<char>(byte));
}

void CommandReader::feedBlock(std::uint8_t byte, std::vector<Frame>& frames) {
  switch (state_) {
    case State::BlockStart:
      // Neither marker can be mistaken for a valid record: 127 and '}' both have bits set that
      // decodeSettingBytes() refuses in byte 0.
      if (byte == kPassOver) {
        frames.push_back({Frame::Kind::BlockPass, {}, {}});
      } else if (byte == kBlockEnd) {
        state_ = State::BlockEndMark;
      } else {
        pending_ = {Frame::Kind::BlockRecord, {}, {}};
        pending_.bytes[0] = byte;
        count_ = 1;
        state_ = State::BlockSetting;
      }
      return;
    case State::BlockSetting:
      pending_.bytes[count_++] = byte;
      if (count_ == pending_.bytes.size()) state_ = State::BlockName;
      return;
    case State::BlockName:
      if (byte != kPassOver) pending_.text.push_back(static_cast<char>(byte));
      // A name of full length ends the record by itself. A 127 sent after it would count as a
      // passed-over channel.
      if (byte == kPassOver || pending_.text.size() == kNameLength) {
        frames.push_back(pending_);
        state_ = State::BlockStart;
      }
      return;
    case State::BlockEndMark:
      state_ = State::Text;
      frames.push_back({Frame::Kind::BlockEnd, {}, {}});
      // The block is over whichever byte comes here; one that is no carriage return already
      // belongs to the next command.
      if (byte != kCr) feedText(byte, frames);
      return;
    default:
      return;
  }
}

}  // namespace sim
