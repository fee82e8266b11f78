#pragma once

#include <ctime>

#include "platform/clock.h"
#include "platform/event_pump.h"
#include "platform/posix_network.h"
#include "platform/posix_serial.h"

namespace talvor {

// The moment nearest to `now` at which the local clock shows hour:minute:second.
time_t nearestTimeOfDay(time_t now, int hour, int minute, int second);

// The machine's clocks. Its wait sleeps in poll() on the serial port and wakes for the front
// end's events (or on its event descriptor), so the program idles near 0 % CPU.
class SystemClock : public Clock {
 public:
  SystemClock(PosixSerialPort& serial, EventPump& pump);

  double elapsed() override;
  double timeOfDay() override;
  bool setTimeOfDay(double secondsSinceMidnight) override;
  long dayNumber() override;
  void wait(double seconds) override;
  void settle(double seconds) override;

  // The network control port to serve while waiting, when one listens.
  void setNetwork(PosixNetworkPort* network) { network_ = network; }

  // How often the front end is looked at while waiting when it gives no descriptor to sleep
  // on but may have events; otherwise the longest a wait sleeps before it looks again anyway
  // (the serial port and the window system wake it whenever they have something).
  static constexpr double kEventSlice = 0.008;
  static constexpr double kLongestSleep = 60;
  // How long a settle time sleeps at most before it moves what the serial driver received
  // into the program's buffer (at 9600 bit/s far less than the driver holds).
  static constexpr double kSettleDrain = 0.5;

 private:
  void sleep(double seconds, bool wakeOnInput);

  PosixSerialPort& serial_;
  EventPump& pump_;
  PosixNetworkPort* network_ = nullptr;
  int stopSignalFd_;
  bool stopThrown_ = false;
  double start_;
};

}  // namespace talvor
