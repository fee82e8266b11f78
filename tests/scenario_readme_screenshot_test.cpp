// The screenshot in README.md is made by the runner from docs/status.script
// (scripts/screenshot); the script must go on running to its end and make a whole screen.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/script_support.h"

namespace talvor::testing {
namespace {

TEST(ReadmeScreenshot, DocsScriptMakesTheStatusScreenPng) {
  std::ifstream file(std::string(TALVOR_SOURCE_DIR) + "/docs/status.script");
  std::stringstream script;
  script << file.rdbuf();
  ASSERT_FALSE(script.str().empty());
  ScriptResult result = runScript(script.str());
  ASSERT_EQ(result.status, 0) << result.out << result.err;
  const std::string png = fileIn(result, "status.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.compare(1, 3, "PNG"), 0);
  // The IHDR chunk: 640 x 480.
  auto word = [&](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) |
           (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(word(16), 640);
  EXPECT_EQ(word(20), 480);
}

}  // namespace
}  // namespace talvor::testing
