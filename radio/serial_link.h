// The program's only path to the receiver: commands go out as one line each, answers are
// collected from the receive buffer after a fixed settle time.
#pragma once

#include <string>

#include "platform/machine.h"
#include "screen/console.h"

namespace talvor {

class SerialLink {
 public:
  SerialLink(Machine& machine, Console& console);

  // Opens the device named by the configuration; false with a reason in `error`.
  bool OCOMM(const std::string& device, std::string& error);
  void closeLink();
  bool isOpen() const { return open_; }

  // The text and a carriage return.
  void sendCommand(const std::string& text);
  // The bytes exactly, nothing added.
  void sendRaw(const std::string& bytes);

  bool dataWaiting();
  // The next received byte, 0 when none is waiting.
  int readByte();
  void flushInput();

  // Waits the given seconds of elapsed time.
  void SSLEEP(double seconds);
  // Waits the given seconds, counting system ticks for the most of it.
  void DEEPSLP(double seconds);

  // Moves every waiting byte into the reply window (the last 35 characters other than CR and
  // LF); `lastTime` becomes the elapsed time the last byte was read at.
  void GETDATA(std::string& window, double& lastTime);
  // Every waiting byte other than CR and LF, without a length limit.
  std::string readWholeBuffer();

  // How long a command may be held back by CTS before it is dropped.
  static constexpr double kCtsHoldLimit = 2.0;

 private:
  void transmit(const std::string& bytes);

  Machine& machine_;
  Console& console_;
  bool open_ = false;
};

}  // namespace talvor
