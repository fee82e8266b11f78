#include "platform/system_clock.h"

#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/stop_signals.h"

namespace talvor {

namespace {
double monotonicNow() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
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
    : serial_(serial), pump_(pump), stopSignalFd_(installStopSignals()), start_(monotonicNow()) {}

double SystemClock::elapsed() {
  return monotonicNow() - start_;
}

double SystemClock::timeOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  double t = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
             localMidnight(now);
  return std::clamp(t, 0.0, 86399.999);
}

long SystemClock::dayNumber() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  // The local date read as a UTC midnight gives its day number.
  local.tm_hour = 0;
  local.tm_min = 0;
  local.tm_sec = 0;
  local.tm_isdst = 0;
  return static_cast<long>(timegm(&local) / 86400);
}

time_t nearestTimeOfDay(time_t now, int hour, int minute, int second) {
  // The same clock time may be yesterday or tomorrow around midnight, and an hour off across a
  // daylight-saving change: take the one nearest to now that the clock really shows.
  auto attempt = [&](int dayOffset, int isDst) -> time_t {
    tm t{};
    localtime_r(&now, &t);
    t.tm_mday += dayOffset;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = isDst;
    return mktime(&t);
  };
  auto distance = [&](time_t t) { return std::llabs(static_cast<long long>(t - now)); };
  bool found = false;
  time_t best = 0;
  for (int dayOffset = -1; dayOffset <= 1; ++dayOffset) {
    for (int isDst = 0; isDst <= 1; ++isDst) {
      time_t candidate = attempt(dayOffset, isDst);
      if (candidate == static_cast<time_t>(-1)) continue;
      tm shown{};
      localtime_r(&candidate, &shown);
      if (shown.tm_hour != hour || shown.tm_min != minute || shown.tm_sec != second) continue;
      if (!found || distance(candidate) < distance(best)) {
        best = candidate;
        found = true;
      }
    }
  }
  // A time the day skips (spring forward): as the system reads it today.
  if (!found || distance(best) > 12 * 3600) best = attempt(0, -1);
  return best;
}

bool SystemClock::setTimeOfDay(double secondsSinceMidnight) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const double whole = std::floor(std::clamp(secondsSinceMidnight, 0.0, 86399.999));
  const int seconds = static_cast<int>(whole);
  time_t target = nearestTimeOfDay(now.tv_sec, seconds / 3600, seconds / 60 % 60, seconds % 60);
  if (target == static_cast<time_t>(-1)) return false;
  timespec set{};
  set.tv_sec = target;
  set.tv_nsec = static_cast<long>((secondsSinceMidnight - whole) * 1e9);
  if (set.tv_nsec < 0 || set.tv_nsec >= 1000000000L) set.tv_nsec = 0;
  return clock_settime(CLOCK_REALTIME, &set) == 0;
}

void SystemClock::wait(double seconds) {
  sleep(seconds, true);
}

void SystemClock::settle(double seconds) {
  sleep(seconds, false);
}

void SystemClock::sleep(double seconds, bool wakeOnInput) {
  const double until = elapsed() + std::max(0.0, seconds);
  // Only input the program has not had a chance to see ends the wait early: keys and bytes
  // already in its buffers must not turn a settle time into a spin, while those still queued
  // by the window system or the driver count, or a key that came just after the caller's last
  // look would wait out the whole wait.
  const unsigned long keysBefore = pump_.keysArrived();
  const unsigned long bytesBefore = serial_.bytesArrived();
  const unsigned long wakeupsBefore = network_ ? network_->promptWakeups() : 0;
  // A device that hung up (the emulator ended, an adapter was pulled) stays readable for
  // poll() for ever: the wait that first sees it returns, so that the program notices at
  // once, and no wait watches it again.
  const bool hungUpBefore = serial_.hungUp();
  for (;;) {
    pump_.presentIfChanged();
    pump_.pumpEvents();
    // The request to stop comes out of one wait only, so that the way out may still wait
    // for the receiver to take its last commands.
    if (!stopThrown_ && (pump_.quitRequested() || stopSignalled())) {
      stopThrown_ = true;
      throw StopRequest{true, stopSignalled() || pump_.quitBySignal()};
    }
    serial_.fill();
    if (network_) network_->service();
    if (wakeOnInput && (pump_.keysArrived() != keysBefore || serial_.bytesArrived() != bytesBefore))
      return;
    if (wakeOnInput && network_ && network_->promptWakeups() != wakeupsBefore) return;
    if (wakeOnInput && serial_.hungUp() && !hungUpBefore) return;
    double remaining = until - elapsed();
    if (remaining <= 0) return;
    std::vector<pollfd> fds;
    const bool watchSerial = wakeOnInput && serial_.fd() >= 0 && !serial_.hungUp();
    if (watchSerial) fds.push_back(pollfd{serial_.fd(), POLLIN, 0});
    const int eventFd = pump_.eventDescriptor();
    if (eventFd >= 0) fds.push_back(pollfd{eventFd, POLLIN, 0});
    // Nothing drains the signal's wake byte: once the stop has been thrown, watching it would
    // turn every wait of the way out into a spin.
    if (stopSignalFd_ >= 0 && !stopThrown_) fds.push_back(pollfd{stopSignalFd_, POLLIN, 0});
    if (network_) network_->addDescriptors(fds);
    const bool sliced = eventFd < 0 && pump_.needsPolling();
    double slice = std::min(remaining, sliced ? kEventSlice : kLongestSleep);
    if (!wakeOnInput) slice = std::min(slice, kSettleDrain);
    int timeoutMs = static_cast<int>(std::ceil(slice * 1000));
    ::poll(fds.data(), fds.size(), timeoutMs);
    // Data that came with the hang-up is still read at the top of the loop.
    if (watchSerial && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) serial_.markHungUp();
  }
}

}  // namespace talvor
