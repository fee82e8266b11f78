#pragma once

#include <deque>

#include "platform/serial_port.h"

namespace talvor {

// A POSIX serial device: 9600 bit/s, 8N1, RTS/CTS, raw, non-blocking, opened exclusively.
class PosixSerialPort : public SerialPort {
 public:
  ~PosixSerialPort() override;
  bool open(const std::string& device, std::string& error) override;
  void close() override;
  void write(const std::uint8_t* data, std::size_t length) override;
  std::size_t outputPending() override;
  void discardOutput() override;
  bool dataWaiting() override;
  int readByte() override;
  bool hungUp() override { return hungUp_; }

  // The descriptor to wait on; -1 when closed.
  int fd() const { return fd_; }
  // Moves what the driver has received into the buffer.
  void fill();
  // How many bytes have arrived since the port was opened; a wait ends when it grows.
  unsigned long bytesArrived() const { return arrived_; }
  // Told by whoever waits on the descriptor that poll() reported a hang-up or an error.
  void markHungUp() {
    if (fd_ >= 0) hungUp_ = true;
  }

 private:
  void flushPending();
  // Marks the port hung up when `error` says the device is gone.
  void noteFailure(int error);

  // Refuses to open again, after a hang-up, a name that now stands for another device.
  bool sameDeviceAgain(const std::string& device, std::string& error);

  int fd_ = -1;
  // The device opened first under a name, and whether it has since hung up.
  std::string openedPath_;
  std::string openedIdentity_;
  bool lost_ = false;
  std::deque<std::uint8_t> received_;
  // Bytes the driver did not take yet (its buffer was full).
  std::deque<std::uint8_t> unsent_;
  unsigned long arrived_ = 0;
  bool hungUp_ = false;
};

}  // namespace talvor
