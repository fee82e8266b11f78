// The machine the scripted runner gives the program: a virtual clock that costs no wall
// time, the receiver emulator on a simulated 9600 bit/s line, a headless screen and keys
// from the script, and the runner's disk.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "platform/key_queue.h"
#include "platform/machine.h"
#include "sim/receiver.h"
#include "tools/virtual_network.h"

namespace talvor::runner {

class VirtualMachine : public Clock,
                       public Keyboard,
                       public SerialPort,
                       public ScreenHost,
                       public Shell {
 public:
  static constexpr double kByteTime = 1.0 / 960;
  static constexpr double kUnterminatedGap = 0.5;

  // Without `files`, the program's files are the present folder's.
  VirtualMachine(sim::Receiver& radio, double startTimeOfDay, FileStore* files = nullptr);

  Machine machine();
  Framebuffer& frame() { return frame_; }
  sim::Receiver& radio() { return radio_; }
  VirtualNetworkPort& network() { return network_; }

  // Called when the program waits past the time the script has granted; it runs script
  // lines and returns once more time has been granted (or throws to stop the program).
  void setOnBlocked(std::function<void()> onBlocked) { onBlocked_ = std::move(onBlocked); }
  void grant(double seconds) { deadline_ += seconds; }
  double now() const { return now_; }
  double deadline() const { return deadline_; }
  // Lets `seconds` of virtual time pass whatever arrives meanwhile, as a slow disk holds the
  // program up.
  void pass(double seconds);

  void queueKey(const std::string& key);

  // The line faults of the device itself: a pulled adapter (and its return under the same
  // name), and CTS held low by the receiver.
  void unplug();
  void replug();
  void holdCts(bool held);

  // The commands the receiver has received since the last call, one line each.
  std::vector<std::string> takeSentLines();

  // Clock
  double elapsed() override { return now_; }
  double timeOfDay() override;
  bool setTimeOfDay(double secondsSinceMidnight) override;
  // The virtual calendar starts on 2000-01-01 and turns at each midnight.
  long dayNumber() override;
  void wait(double seconds) override;

  // Keyboard
  std::string pollKey() override;
  bool keyWaiting() override { return keys_.hasKey(); }
  std::string pollEvent() override { return keys_.takeEvent(); }
  void dropMouseEvents() override { keys_.dropMouseEvents(); }

  // SerialPort
  bool open(const std::string& device, std::string& error) override;
  void close() override { portOpen_ = false; }
  void write(const std::uint8_t* data, std::size_t length) override;
  std::size_t outputPending() override;
  void discardOutput() override;
  bool dataWaiting() override { return !received_.empty(); }
  int readByte() override;
  bool hungUp() override { return portOpen_ && unplugged_; }

  // ScreenHost, Shell
  void showMode(ScreenMode) override {}
  void setTitle(const std::string& title) override { title_ = title; }
  const std::string& title() const { return title_; }
  bool startInteractive(const std::string&) override { return true; }
  bool finished() override { return true; }
  void waitUntilFinished() override {}

 private:
  struct LineByte {
    std::uint8_t byte;
    double arrival;
  };

  // Moves virtual time to t: bytes reach the receiver, the receiver acts, its answers reach
  // the program's receive buffer.
  void advanceTo(double t);
  double nextEvent() const;
  void logSent(std::uint8_t byte, double arrival);
  void closeUnterminated(double now);

  sim::Receiver& radio_;
  Disk disk_;
  FileStore& files_;
  Framebuffer frame_;
  VirtualNetworkPort network_;
  std::function<void()> onBlocked_;
  double now_ = 0;
  double deadline_ = 0;
  double timeOfDayAtZero_;

  KeyQueue keys_;
  std::string title_ = "TALVOR";

  bool portOpen_ = false;
  bool unplugged_ = false;
  bool ctsHeld_ = false;
  std::deque<std::uint8_t> heldByCts_;
  std::deque<LineByte> toRadio_;
  double lineFreeAt_ = 0;
  std::deque<std::uint8_t> received_;
  unsigned long bytesArrived_ = 0;

  std::string sentPending_;
  double sentLastByte_ = 0;
  std::vector<std::string> sentLines_;
};

}  // namespace talvor::runner
