// The byte trace for diagnosis: every byte sent to and received from the receiver, with the
// elapsed time in milliseconds and the direction, one line per command or reply. Each line
// is flushed as it is written, so a trace survives a crash.
#pragma once

#include <cstdio>
#include <string>

#include "platform/clock.h"
#include "platform/serial_port.h"

namespace talvor {

class SerialTrace : public SerialPort {
 public:
  // Traces `inner`; the file is opened for appending without waiting (a FIFO nobody reads
  // must not hold the start). Only a regular file or /dev/null is taken. isOpen() tells
  // whether it could be, openError() why not.
  SerialTrace(SerialPort& inner, Clock& clock, const std::string& path);
  ~SerialTrace() override;
  SerialTrace(const SerialTrace&) = delete;
  SerialTrace& operator=(const SerialTrace&) = delete;

  bool isOpen() const { return file_ != nullptr; }
  const std::string& openError() const { return openError_; }

  bool open(const std::string& device, std::string& error) override;
  void close() override;
  void write(const std::uint8_t* data, std::size_t length) override;
  std::size_t outputPending() override { return inner_.outputPending(); }
  void discardOutput() override { inner_.discardOutput(); }
  bool dataWaiting() override { return inner_.dataWaiting(); }
  bool hungUp() override { return inner_.hungUp(); }
  int readByte() override;
  bool traceStopped() override;

 private:
  // Writes the pending line of one direction, if any.
  void flush(std::string& pending, char direction);
  void writeLine(char direction, const std::string& bytes);

  SerialPort& inner_;
  Clock& clock_;
  std::FILE* file_ = nullptr;
  std::string openError_;
  // A write failed: the trace is closed, and the link is told once.
  bool failed_ = false;
  bool failureTold_ = false;
  std::string sent_;
  std::string received_;
};

// Bytes 32-126 as they are, every other byte as <hh>.
std::string traceText(const std::string& bytes);

}  // namespace talvor
