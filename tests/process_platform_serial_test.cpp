// The serial port on a pseudo-terminal: empty at the start, exclusive while open and free again
// after, and a hang-up that ends one wait and is then slept through.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>

#include "platform/posix_serial.h"
#include "platform/system_clock.h"
#include "support/no_front_end.h"

namespace talvor::testing {
namespace {

class OnAPseudoTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    path_ = ptsname(master_);
    // Opened before the port, so that its exclusive mode does not keep it out.
    watcher_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(watcher_, 0);
  }
  void TearDown() override {
    if (watcher_ >= 0) ::close(watcher_);
    if (master_ >= 0) ::close(master_);
  }
  bool exclusive() const {
    int on = 0;
    return ::ioctl(watcher_, TIOCGEXCL, &on) == 0 && on != 0;
  }
  int master_ = -1;
  int watcher_ = -1;
  std::string path_;
};

TEST_F(OnAPseudoTerminal, PortStartsEmptyAndIsExclusiveOnlyWhileOpen) {
  ASSERT_EQ(::write(master_, "stale", 5), 5);  // sent while no run had the port
  usleep(20'000);
  PosixSerialPort port;
  std::string error;
  ASSERT_TRUE(port.open(path_, error)) << error;
  EXPECT_FALSE(port.dataWaiting());
  ASSERT_EQ(::write(master_, "R", 1), 1);
  usleep(20'000);
  EXPECT_EQ(port.readByte(), 'R');
  EXPECT_TRUE(exclusive());
  port.close();
  EXPECT_FALSE(exclusive());  // the next run can open it again
}

// The first wait after the hang-up ends at once, so that the program notices; the next ones
// sleep their time without spinning on the device that stays readable.
TEST_F(OnAPseudoTerminal, HangUpEndsOneWaitThenWaitsSleep) {
  PosixSerialPort port;
  std::string error;
  ASSERT_TRUE(port.open(path_, error)) << error;
  NoFrontEnd front;
  SystemClock clock(port, front);
  EXPECT_FALSE(port.hungUp());
  ::close(master_);
  master_ = -1;
  double start = clock.elapsed();
  clock.wait(5);
  EXPECT_LT(clock.elapsed() - start, 1.0);
  EXPECT_TRUE(port.hungUp());

  timespec cpuBefore{}, cpuAfter{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuBefore);
  start = clock.elapsed();
  clock.wait(0.3);
  clock.wait(0.3);
  const double wall = clock.elapsed() - start;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuAfter);
  const double cpu = static_cast<double>(cpuAfter.tv_sec - cpuBefore.tv_sec) +
                     static_cast<double>(cpuAfter.tv_nsec - cpuBefore.tv_nsec) * 1e-9;
  EXPECT_GE(wall, 0.59);
  EXPECT_LT(cpu, 0.05);
  EXPECT_TRUE(port.hungUp());

  // A closed port, and one opened again, have not hung up.
  port.close();
  EXPECT_FALSE(port.hungUp());
}

// A settle time is waited out whole while the receiver's bytes come in, and leaves them
// buffered; a plain wait ends for them.
TEST_F(OnAPseudoTerminal, SettleLastsItsTimeWhileBytesArriveAndWaitDoesNot) {
  PosixSerialPort port;
  std::string error;
  ASSERT_TRUE(port.open(path_, error)) << error;
  NoFrontEnd front;
  SystemClock clock(port, front);
  ASSERT_EQ(::write(master_, "AB", 2), 2);
  double start = clock.elapsed();
  clock.settle(0.2);
  EXPECT_GE(clock.elapsed() - start, 0.2);
  EXPECT_EQ(port.readByte(), 'A');
  EXPECT_EQ(port.readByte(), 'B');

  ASSERT_EQ(::write(master_, "C", 1), 1);
  start = clock.elapsed();
  clock.wait(5);
  EXPECT_LT(clock.elapsed() - start, 2.5);
  EXPECT_EQ(port.readByte(), 'C');
}

}  // namespace
}  // namespace talvor::testing
