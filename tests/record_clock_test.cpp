// The recorder's clock cuts every wait at the next pass: a pass due within a hair of the
// present must not leave a settle time waiting nothing, over and over.
#include <gtest/gtest.h>
#include <unistd.h>

#include "record/recording_clock.h"
#include "state/program.h"
#include "support/fake_machine.h"

namespace talvor {
namespace {

class SilentInput : public AudioInput {
 public:
  bool start(int, std::string&) override { return true; }
  void stop() override {}
  bool take(std::vector<std::int16_t>&) override { return true; }
};

TEST(RecordingClockDeathTest, ASettleWithAPassDueWithinAHairLastsItsTime) {
  testing::FakeMachine fake;
  Machine machine = fake.machine();
  SilentInput input;
  machine.audio = &input;
  Program program{machine};
  RecordingClock clock(fake);
  clock.attach(program);
  fake.now = 1000;
  program.recording.active = true;
  program.recording.nextPass = 1000 + 5e-10;
  EXPECT_EXIT(
      {
        ::alarm(5);  // a spin ends here
        clock.settle(0.5);
        std::_Exit(fake.now >= 1000.5 - 1e-9 && program.recording.nextPass > 1000.5 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace talvor
