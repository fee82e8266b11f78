#include "radio/controls.h"

#include <gtest/gtest.h>

#include <vector>

namespace talvor {
namespace {

struct RoundCase {
  const char* units;
  float in;
  float out;
};

TEST(RNDFREQ, RoundsToTenHertzInEitherUnit) {
  const std::vector<RoundCase> cases = {
      {"M", 14.235678f, 14.23568f},
      {"M", 14.2f, 14.2f},
      {"M", 7.000004f, 7.0f},
      {"M", 7.000006f, 7.00001f},
      {"M", 0.0f, 0.0f},
      {"K", 14235.125f, 14235.12f},  // half to the even neighbour
      {"K", 14235.375f, 14235.38f},
      {"K", 7100.004f, 7100.0f},
      {"K", 7100.126f, 7100.13f},
      {"K", 7100.996f, 7101.0f},
      // Any units text but "M" is taken as kHz.
      {"", 7100.126f, 7100.13f},
  };
  for (const RoundCase& c : cases) {
    // RNDFREQ rounds its argument in place, so each case works on a copy.
    float f = c.in;
    RNDFREQ(c.units, f);
    EXPECT_FLOAT_EQ(f, c.out) << c.units << " " << c.in;
  }
}

// A frequency already on a 10 Hz step stays the single-precision value nearest that step, in
// either unit: one below it prints as 9.876269, which a 5-decimal MHz field cuts to 9.87626.
TEST(RNDFREQ, KeepsEveryTenHertzStepFrom100KhzTo30MhzExact) {
  for (const char* units : {"M", "K"}) {
    const double perStep = units[0] == 'M' ? 100000.0 : 100.0;
    int wrong = 0;
    for (long step = 10000; step <= 3000000; ++step) {
      const float nearest = static_cast<float>(static_cast<double>(step) / perStep);
      float f = nearest;
      RNDFREQ(units, f);
      if (f != nearest && ++wrong <= 3)
        ADD_FAILURE() << units << " " << step << " tens of Hz became " << f;
    }
    EXPECT_EQ(wrong, 0) << units;
  }
}

// The sign turns before the step is added: 0.005 becomes -0.005 and 7.1 becomes 7.095. A second
// call undoes both.
TEST(STEPADJ, ReversesAndTakesOneStep) {
  float step = 0.005f;
  float frequency = 7.1f;
  STEPADJ(step, frequency);
  EXPECT_FLOAT_EQ(step, -0.005f);
  EXPECT_FLOAT_EQ(frequency, 7.095f);
  STEPADJ(step, frequency);
  EXPECT_FLOAT_EQ(step, 0.005f);
  EXPECT_FLOAT_EQ(frequency, 7.1f);
}

// The cut counts blanks, so "wx news 1" keeps "wx news".
TEST(ChannelName, UpperCasedCutToSevenBlanksAsPoints) {
  EXPECT_EQ(channelNameCode("wx news 1"), "NCWX.NEWS");
  EXPECT_EQ(channelNameCode(""), "NC");
  EXPECT_EQ(channelNameCode("  a"), "NC..A");
  EXPECT_EQ(channelNameCode("BBC"), "NCBBC");
}

}  // namespace
}  // namespace talvor
