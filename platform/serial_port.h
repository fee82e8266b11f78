// The serial port towards the receiver: 9600 bit/s, 8N1, RTS/CTS, raw, never blocking.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace talvor {

class SerialPort {
 public:
  virtual ~SerialPort() = default;

  // Opens the device; on failure returns false with a reason for the operator in `error`.
  virtual bool open(const std::string& device, std::string& error) = 0;
  virtual void close() = 0;

  // Hands bytes to the port's transmitter; never blocks.
  virtual void write(const std::uint8_t* data, std::size_t length) = 0;
  // Bytes handed over but not yet on the line (held back by CTS, or still being sent).
  virtual std::size_t outputPending() = 0;
  // Drops whatever has not been sent yet.
  virtual void discardOutput() = 0;

  virtual bool dataWaiting() = 0;
  // The next received byte, removed from the buffer; -1 when none is waiting.
  virtual int readByte() = 0;

  // True once the open device has hung up or failed (an adapter pulled out, the other end of
  // a pseudo-terminal gone): nothing more will pass until it is opened again.
  virtual bool hungUp() { return false; }

  // True once, when a trace kept of the line could not be written any more (a full disk):
  // the line itself goes on.
  virtual bool traceStopped() { return false; }
};

}  // namespace talvor
