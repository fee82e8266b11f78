#include "platform/system_clock.h"

#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cmath>

namespace talvor {

namespace {
double monotonicNow() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

// Local midnight of today, as a real-time clock reading.
double localMidnight(const timespec& now) {
  tm local{};
  time_t seconds = now.tv_sec;
  localtime_r(&seconds, &local);
  return static_cast<double>(now.tv_sec) -
         (local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec);
}
}  // namespace

SystemClock::SystemClock(PosixSerialPort& serial, EventPump& pump)
    : serial_(serial), pump_(pump), start_(monotonicNow()) {}

double SystemClock::elapsed() {
  return monotonicNow() - start_;
}

double SystemClock::timeOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  double t = static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - localMidnight(now);
  return std::clamp(t, 0.0, 86399.999);
}

bool SystemClock::setTimeOfDay(double secondsSinceMidnight) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  double target = localMidnight(now) + secondsSinceMidnight;
  timespec set{};
  set.tv_sec = static_cast<time_t>(std::floor(target));
  set.tv_nsec = static_cast<long>((target - std::floor(target)) * 1e9);
  return clock_settime(CLOCK_REALTIME, &set) == 0;
}

void SystemClock::wait(double seconds) {
  const double until = elapsed() + std::max(0.0, seconds);
  // Only input that arrives during the wait ends it early: a key or byte already waiting
  // must not turn a settle time into a spin.
  pump_.pumpEvents();
  serial_.fill();
  const unsigned long keysBefore = pump_.keysArrived();
  const unsigned long bytesBefore = serial_.bytesArrived();
  for (;;) {
    pump_.presentIfChanged();
    pump_.pumpEvents();
    if (pump_.quitRequested()) throw StopRequest{true};
    serial_.fill();
    if (pump_.keysArrived() != keysBefore || serial_.bytesArrived() != bytesBefore) return;
    double remaining = until - elapsed();
    if (remaining <= 0) return;
    pollfd fds[2];
    nfds_t count = 0;
    if (serial_.fd() >= 0) fds[count++] = pollfd{serial_.fd(), POLLIN, 0};
    const int eventFd = pump_.eventDescriptor();
    if (eventFd >= 0) fds[count++] = pollfd{eventFd, POLLIN, 0};
    double slice = std::min(remaining, eventFd >= 0 ? kLongestSleep : kEventSlice);
    int timeoutMs = static_cast<int>(std::ceil(slice * 1000));
    ::poll(fds, count, timeoutMs);
  }
}

}  // namespace talvor
