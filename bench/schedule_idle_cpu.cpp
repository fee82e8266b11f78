// CPU use of the program while the schedule waits 60 s for a window, against build/talvor-sim
// on a pseudo-terminal, in real time. The program runs in this process on the real clock and
// serial port, with a headless screen and keys typed by the benchmark.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_receiver.h"
#include "core/talvor.h"
#include "platform/disk.h"
#include "platform/event_pump.h"
#include "platform/framebuffer.h"
#include "platform/keyboard.h"
#include "platform/posix_serial.h"
#include "platform/system_clock.h"
#include "tests/support/process_support.h"

namespace {

using Wall = std::chrono::steady_clock;

// User and system time of the whole process added up, so the key polling and the headless screen
// are counted too. The receiver is a child process, and RUSAGE_SELF leaves children out.
double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Keys typed at given wall times after the start; the measured minute lies between the
// schedule's start and the "E" that ends it.
class BenchKeys : public talvor::Keyboard, public talvor::EventPump {
 public:
  // The calls must stay in rising time order, as release() looks only at the front of the queue.
  // With 60 s measured, "E" is due at 70 s and "END" at 72 s, counted from the construction of
  // this object.
  BenchKeys(talvor::Framebuffer& frame, double measured) : frame_(frame), measured_(measured) {
    at(4, "SCHED\r");
    at(6, "SKED.TXT\r");
    at(10 + measured, "E");
    at(12 + measured, "END\r");
  }

  std::string pollKey() override {
    release();
    if (ready_.empty()) return "";
    std::string key = ready_.front();
    ready_.pop_front();
    return key;
  }
  bool keyWaiting() override {
    release();
    return !ready_.empty();
  }

  void pumpEvents() override { release(); }
  // Counts keys as they fall due and does not drop when pollKey() takes one away.
  unsigned long keysArrived() override { return arrived_; }
  bool quitRequested() override { return false; }
  void presentIfChanged() override {}
  int eventDescriptor() override { return -1; }
  bool needsPolling() override { return false; }

  // Stays negative until the measurement has ended; main() takes that as a failed run.
  double cpuUsed = -1;
  double wallUsed = 0;
  bool waitedForWindow = false;

 private:
  // One entry for each character, all with the same time, so "SCHED\r" becomes six keys that fall
  // due together.
  void at(double seconds, const std::string& text) {
    for (char c : text) timed_.push_back({seconds, std::string(1, c)});
  }
  double now() const { return std::chrono::duration<double>(Wall::now() - start_).count(); }
  // Runs only when the program asks for keys or pumps events, so both samples may come a little
  // late. The wall time is therefore taken from the clock at the samples, not assumed to be the
  // nominal length.
  void release() {
    const double t = now();
    if (cpuStart_ < 0 && t >= 10) {
      cpuStart_ = cpuSeconds();
      wallStart_ = t;
    }
    // Must come before the loop below: "E" falls due at this same moment, and releasing it first
    // could let its handling into the figure. The screen row is read here too, while the schedule
    // is still on show.
    if (cpuStart_ >= 0 && cpuUsed < 0 && t >= 10 + measured_) {
      cpuUsed = cpuSeconds() - cpuStart_;
      wallUsed = t - wallStart_;
      waitedForWindow = frame_.textRow(25).find("   NEXT>") != std::string::npos;
    }
    while (!timed_.empty() && timed_.front().first <= t) {
      ready_.push_back(timed_.front().second);
      timed_.pop_front();
      ++arrived_;
    }
  }

  talvor::Framebuffer& frame_;
  double measured_;
  Wall::time_point start_ = Wall::now();
  std::deque<std::pair<double, std::string>> timed_;
  std::deque<std::string> ready_;
  unsigned long arrived_ = 0;
  double cpuStart_ = -1;
  double wallStart_ = 0;
};

class Headless : public talvor::ScreenHost, public talvor::Shell {
 public:
  void showMode(talvor::ScreenMode) override {}
  bool startInteractive(const std::string&) override { return false; }
  bool finished() override { return true; }
  void waitUntilFinished() override {}
};

}  // namespace

int main(int argc, char** argv) {
  using namespace talvor;
  const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
  const std::string dir = testing::makeTempDirectory("schedule-idle");
  testing::Child sim = talvor::bench::startBenchReceiver(dir);
  // A window twelve hours away.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char entry[128];
  // The hours wrap at midnight: at 15:40 local time the entry reads 0300,0400, at 23:10 it reads
  // 1100,1200. With the minutes fixed at 00, the start is more than 11 and at most 12 hours ahead
  // on the local clock.
  std::snprintf(entry, sizeof entry,
                "1,M,OFF,OFF,OFF,S,OFF,OFF,1,AM,6.0,9.58,BENCH,%02d00,%02d00\r\n",
                (local.tm_hour + 12) % 24, (local.tm_hour + 13) % 24);
  // The temporary stream closes at the end of the statement, so the entry is on disk before the
  // program starts.
  std::ofstream(dir + "/SKED.TXT") << entry;
  std::filesystem::current_path(dir);

  Framebuffer frame;
  PosixSerialPort serial;
  // The key times start counting here, so the program has to be started straight after. The object
  // keeps a reference to the frame, which must outlive it.
  BenchKeys keys(frame, seconds);
  SystemClock clock(serial, keys);
  Headless host;
  Disk disk;
  Machine machine{clock, keys, serial, frame, host, host, disk};
  int status = 0;
  // An exception becomes a status, so that the receiver is still stopped and the directory removed
  // below.
  try {
    status = runTalvor(machine);
  } catch (...) {
    status = 1;
  }
  testing::stopProcess(sim);
  // Step out of the directory before it is deleted.
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  if (status != 0 || keys.cpuUsed < 0 || !keys.waitedForWindow) {
    std::fprintf(stderr, "the schedule did not wait for its window (status %d)\n", status);
    return 1;
  }
  std::printf("schedule waiting for a window: %.2f %% of a core (%.3f s CPU in %.1f s, headless)\n",
              100.0 * keys.cpuUsed / keys.wallUsed, keys.cpuUsed, keys.wallUsed);
  return 0;
}
