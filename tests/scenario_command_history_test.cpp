// The COMMAND> history across runs: what one run leaves in TALVOR.HIS the next recalls, the
// file is written every 20 commands without END, and it keeps the newest 200.
#include <gtest/gtest.h>

#include "tests/support/script_support.h"
#include "text/file_items.h"

namespace talvor::testing {
namespace {

TEST(CommandHistory, TheNextRunInTheFolderRecallsWhatThisOneEntered) {
  const ScriptResult first = runScript(
      "start\nrun 3\nline AGC FAST\nrun 2\nline F7150\nrun 2\n"
      "line END\nrun 5\n");
  ASSERT_EQ(first.status, 0) << first.out << first.err;
  const std::string file = fileIn(first, "TALVOR.HIS");
  EXPECT_EQ(file, "AGC FAST\r\nF7150\r\nEND\r\n");

  const ScriptResult second = runScript(
      "start\nrun 3\nkey Up 2\nrun 0.2\nexpect 20 COMMAND>F7150\nkey Enter\nrun 2\nsent\n",
      {{"TALVOR.HIS", file}});
  ASSERT_EQ(second.status, 0) << second.out << second.err;
  EXPECT_NE(second.out.find("> F 7150.\n"), std::string::npos) << second.out;
}

TEST(CommandHistory, WrittenEveryTwentyCommandsAndKeptToTheNewest200) {
  std::string script = "start\nrun 3\n";
  for (int i = 0; i < 229; ++i) script += "line F" + std::to_string(7000 + i) + "\nrun 1\n";
  const ScriptResult result = runScript(script);
  ASSERT_EQ(result.status, 0) << result.out << result.err;
  // The 220th command wrote the file; the nine after it wait for END or the 240th.
  const std::vector<std::string> lines = splitLines(fileIn(result, "TALVOR.HIS"));
  ASSERT_EQ(lines.size(), 200u);
  EXPECT_EQ(lines.front(), "F7020");
  EXPECT_EQ(lines.back(), "F7219");
}

}  // namespace
}  // namespace talvor::testing
