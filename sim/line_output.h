// The receiver's transmit side: bytes go out back to back at 9600 bit/s, 8N1.
#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <string_view>

namespace sim {

constexpr double kByteTime = 1.0 / 960.0;

class LineOutput {
 public:
  // Queues bytes to start no earlier than `start` and not before the previous ones are out.
  void send(std::string_view bytes, double start);
  // The next byte whose last bit is out by `t`.
  bool take(double t, std::uint8_t& byte);
  // When the first byte still on its way at `after` is complete; infinity when none is.
  double nextCompletionAfter(double after) const;
  // Loses every byte not complete by `t`, as when the line is cut.
  void cut(double t);

 private:
  struct Byte {
    std::uint8_t value;
    double done;
  };
  std::deque<Byte> bytes_;
  double lineFree_ = -std::numeric_limits<double>::infinity();
  std::uint64_t sentSinceIdle_ = 0;
  double idleStart_ = 0;
};

}  // namespace sim
