// --follow: the status is refreshed once a second while the program is idle at COMMAND> or in
// the spectrum's pointer mode, whatever REFRESH says, and nowhere else.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/script_support.h"

namespace talvor::testing {
namespace {

int countOf(const std::string& sent, const std::string& line) {
  std::istringstream in(sent);
  int count = 0;
  for (std::string each; std::getline(in, each);) count += each == line;
  return count;
}

runner::RunOptions following() {
  runner::RunOptions options;
  options.follow = true;
  return options;
}

TEST(Follow, AtCommandPromptTheKnobShowsWithinASecondWhateverTheRefreshRate) {
  const std::string script =
      "start\nrun 3\nline REFRESH 30\nrun 3\nsent\nradio tune 7123\nrun 1.2\nrow 12\n"
      "run 8.8\nsent\n";
  const ScriptResult followed = runScript(script, {}, following());
  ASSERT_EQ(followed.status, 0) << followed.out << followed.err;
  EXPECT_NE(followed.out.find("12|                     7.12300 MHz"), std::string::npos)
      << followed.out;
  const std::string last = followed.out.substr(followed.out.rfind("|\n") + 2);
  EXPECT_GE(countOf(last, "> RA"), 9) << last;

  const ScriptResult plain = runScript(script);
  ASSERT_EQ(plain.status, 0) << plain.out << plain.err;
  EXPECT_NE(plain.out.find("12|                     7.10000 MHz"), std::string::npos) << plain.out;
}

TEST(Follow, NotWhileAFormAsks) {
  // STORE CH asks for a channel: the operator is busy there, not idle at COMMAND>.
  const ScriptResult result =
      runScript("start\nrun 3\nline STORE CH\nrun 1\nsent\nrun 10\nsent\n", {}, following());
  ASSERT_EQ(result.status, 0) << result.out << result.err;
  const std::string last = result.out.substr(result.out.rfind("> ID"));
  EXPECT_LE(countOf(last, "> RA"), 2) << result.out;
}

TEST(Follow, InTheSpectrumPointerModeTheKnobShowsToo) {
  const std::string script =
      "start\nrun 4\nline SPECTRUM\nrun 1\nline K\nline 7000\nline 7300\nline M\nline 1\n"
      "line 5\nrun 0.5\nline Y\nrun 25\nradio tune 7210\nrun 2.5\nrow 22\n";
  const ScriptResult followed = runScript(script, {}, following());
  ASSERT_EQ(followed.status, 0) << followed.out << followed.err;
  EXPECT_NE(followed.out.find("7210.00 kHz"), std::string::npos) << followed.out;
  const ScriptResult plain = runScript(script);
  ASSERT_EQ(plain.status, 0) << plain.out << plain.err;
  EXPECT_EQ(plain.out.find("7210.00 kHz"), std::string::npos) << plain.out;
}

}  // namespace
}  // namespace talvor::testing
