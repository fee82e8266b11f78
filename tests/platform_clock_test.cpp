// Setting the PC time of day lands on the nearest moment that shows it, across midnight and
// daylight-saving changes; the wait ends for input the program has not seen yet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <ostream>

#include "platform/system_clock.h"
#include "tests/support/case_names.h"

namespace talvor::testing {
namespace {

struct SetCase {
  const char* zone;
  const char* now;  // local "YYYY-MM-DD HH:MM:SS"
  int hour, minute, second;
  const char* expected;  // local, with the zone's abbreviation
};

void PrintTo(const SetCase& c, std::ostream* os) {
  *os << c.zone << " " << c.now << " set to " << c.hour << ":" << c.minute << ":" << c.second;
}

class NearestTimeOfDay : public ::testing::TestWithParam<SetCase> {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    saved_ = tz ? tz : "";
    hadZone_ = tz != nullptr;
    setenv("TZ", GetParam().zone, 1);
    tzset();
  }
  void TearDown() override {
    if (hadZone_) {
      setenv("TZ", saved_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  std::string saved_;
  bool hadZone_ = false;
};

TEST_P(NearestTimeOfDay, LandsOnTheRightDayAndHour) {
  const SetCase& c = GetParam();
  tm now{};
  ASSERT_NE(strptime(c.now, "%Y-%m-%d %H:%M:%S", &now), nullptr);
  now.tm_isdst = -1;
  time_t result = nearestTimeOfDay(mktime(&now), c.hour, c.minute, c.second);
  tm shown{};
  localtime_r(&result, &shown);
  char text[64];
  strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %Z", &shown);
  EXPECT_STREQ(text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NearestTimeOfDay,
    ::testing::Values(SetCase{"UTC0", "2026-06-01 12:00:00", 12, 0, 5, "2026-06-01 12:00:05 UTC"},
                      SetCase{"UTC0", "2026-06-01 00:00:05", 23, 59, 58, "2026-05-31 23:59:58 UTC"},
                      SetCase{"UTC0", "2026-06-01 23:59:58", 0, 0, 0, "2026-06-02 00:00:00 UTC"},
                      SetCase{"CET-1CEST,M3.5.0,M10.5.0/3", "2026-03-29 10:00:00", 1, 30, 0,
                              "2026-03-29 01:30:00 CET"},
                      SetCase{"CET-1CEST,M3.5.0,M10.5.0/3", "2026-10-25 10:00:00", 1, 0, 0,
                              "2026-10-25 01:00:00 CEST"}),
    CaseNumber());

// A front end whose window system already holds a key that the program has not taken yet.
class KeyInTheQueue : public EventPump {
 public:
  void pumpEvents() override { keys_ = 1; }
  unsigned long keysArrived() override { return keys_; }
  bool quitRequested() override { return false; }
  void presentIfChanged() override {}
  int eventDescriptor() override { return -1; }
  bool needsPolling() override { return false; }

 private:
  unsigned long keys_ = 0;
};

TEST(SystemClockWait, EndsForAKeyThatCameJustBeforeIt) {
  PosixSerialPort closed;
  KeyInTheQueue front;
  SystemClock clock(closed, front);
  const double start = clock.elapsed();
  clock.wait(2.0);
  EXPECT_LT(clock.elapsed() - start, 0.5);
  clock.wait(0.1);  // the key is the program's now: it does not end the next wait
  EXPECT_GE(clock.elapsed() - start, 0.1);
}

}  // namespace
}  // namespace talvor::testing
