// Splits the bytes from the program into what the receiver acts on: command lines ended by a
// carriage return, the bare step keys U and D, the binary setting frame of Q, and the records
// of a block store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/channel_bytes.h"

namespace sim {

struct Frame {
  enum class Kind {
    Line,         // `text`: a command without its carriage return
    Step,         // `text`: "U" or "D", acted on at once
    Setting,      // `bytes`: the seven bytes of "Q" + bytes + CR
    BlockPass,    // a block store passes over one channel
    BlockRecord,  // `bytes` and `text` (the name, up to 7 characters) of one channel
    BlockEnd,     // "}" and CR
  };
  Kind kind;
  std::string text;
  SettingBytes bytes{};
};

class CommandReader {
 public:
  // While off only command lines are framed (a receiver that is off knows only PO).
  void setBinaryFrames(bool on) { binary_ = on; }
  // After "BS": the bytes that follow are block store records until "}" and CR.
  void startBlock();
  bool inBlock() const { return state_ >= State::BlockStart; }

  void feed(std::uint8_t byte, std::vector<Frame>& frames);

 private:
  enum class State { Text, Setting, BlockStart, BlockSetting, BlockName, BlockEndMark };
  void feedText(std::uint8_t byte, std::vector<Frame>& frames);
  void feedBlock(std::uint8_t byte, std::vector<Frame>& frames);

  // Long enough for any scan list; a longer line is cut there.
  static constexpr std::size_t kMaxLine = 4096;

  State state_ = State::Text;
  bool binary_ = true;
  std::string line_;
  Frame pending_{Frame::Kind::Setting, {}, {}};
  std::size_t count_ = 0;
};

}  // namespace sim
