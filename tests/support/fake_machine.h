// A small machine for unit tests: a clock that jumps over waits, keys and received bytes
// given by the test, a record of what was sent, and files in memory. Its clock keeps the contract
// the runner's virtual machine keeps: the time of day wraps at midnight, and a wait ends when a key
// or a received byte arrives.
#pragma once

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "tests/support/memory_files.h"
#include "tools/simulated_time.h"

namespace talvor::testing {

class FakeMachine : public Clock,
                    public Keyboard,
                    public SerialPort,
                    public ScreenHost,
                    public Shell {
 public:
  Machine machine() { return Machine{*this, *this, *this, frame, *this, *this, files}; }

  // Clock: a wait lasts exactly its time, or until the next scheduled key or bytes.
  double elapsed() override { return now; }
  double timeOfDay() override { return runner::wrappedTimeOfDay(timeOfDayAtZero, now); }
  bool setTimeOfDay(double t) override {
    timeOfDayAtZero = t - now;
    return true;
  }
  void wait(double seconds) override {
    ++waits;
    double until = runner::waitTarget(now, seconds);
    if (!scheduledKeys.empty() && scheduledKeys.front().first < until)
      until = std::max(now, scheduledKeys.front().first);
    if (!scheduledBytes.empty() && scheduledBytes.front().first < until)
      until = std::max(now, scheduledBytes.front().first);
    now = until;
    while (!scheduledKeys.empty() && scheduledKeys.front().first <= now) {
      keys.push_back(scheduledKeys.front().second);
      scheduledKeys.pop_front();
    }
    while (!scheduledBytes.empty() && scheduledBytes.front().first <= now) {
      incoming += scheduledBytes.front().second;
      scheduledBytes.pop_front();
    }
  }

  std::string pollKey() override {
    if (keys.empty()) return "";
    std::string key = keys.front();
    keys.pop_front();
    return key;
  }
  bool keyWaiting() override { return !keys.empty(); }
  void type(const std::string& text) {
    for (char c : text) keys.push_back(std::string(1, c));
  }

  bool open(const std::string& device, std::string& error) override {
    opened.push_back(device);
    if (gone) error = "No such file or directory";
    portOpen = !gone;
    return !gone;
  }
  void close() override { portOpen = false; }
  bool hungUp() override { return portOpen && gone; }
  void write(const std::uint8_t* data, std::size_t length) override {
    sent.append(reinterpret_cast<const char*>(data), length);
    if (ctsHeld) heldBytes += length;
  }
  std::size_t outputPending() override { return ctsHeld ? heldBytes : 0; }
  void discardOutput() override { heldBytes = 0; }
  bool dataWaiting() override { return !incoming.empty(); }
  int readByte() override {
    if (incoming.empty()) return -1;
    int c = static_cast<unsigned char>(incoming.front());
    incoming.erase(0, 1);
    return c;
  }

  void showMode(ScreenMode) override {}
  bool startInteractive(const std::string&) override { return true; }
  bool finished() override { return true; }
  void waitUntilFinished() override {}

  double now = 0;
  double timeOfDayAtZero = 12 * 3600;
  long waits = 0;
  std::deque<std::string> keys;
  std::deque<std::pair<double, std::string>> scheduledKeys;
  std::string incoming;
  // Bytes that reach the receive buffer at the given elapsed times, in time order.
  std::deque<std::pair<double, std::string>> scheduledBytes;
  std::string sent;
  bool ctsHeld = false;  // the receiver keeps CTS low: nothing leaves the port
  std::size_t heldBytes = 0;
  // The device pulled out: an open port hangs up, and opening fails until it is back.
  bool gone = false;
  bool portOpen = false;
  std::vector<std::string> opened;  // every device an open was tried on
  Framebuffer frame;
  MemoryFiles files;
};

}  // namespace talvor::testing
