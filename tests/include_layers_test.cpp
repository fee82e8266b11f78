/*
 * Checks which headers each source folder may include, and that commands to the receiver are sent
 * only from the folders meant to send them. Two tests run the checkers over the real source tree
 * and want an empty list. The others write a few small files into a temporary tree and compare the
 * violations found there, which shows that the checkers do find something when there is something
 * to find.
 */
#include "tests/support/include_layers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace talvor::testing {
namespace {

namespace fs = std::filesystem;

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(IncludeLayers, SourceFoldersIncludeOnlyDownwards) {
  const auto violations = includeViolations(TALVOR_SOURCE_DIR, folderRules());
  EXPECT_TRUE(violations.empty()) << joined(violations);
}

// Gives each test a tree of its own, named after the test, so that files of one test are not
// counted in another.
class IncludeCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("talvor_layers_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run broken off before TearDown leaves its files behind, and they would be counted as
    // violations here.
    fs::remove_all(root);
  }
  void TearDown() override { fs::remove_all(root); }

  void write(const std::string& relative, const std::string& text) {
    fs::create_directories((root / relative).parent_path());
    // The unnamed stream closes at the end of the statement, so the text is written out before a
    // checker reads the file.
    std::ofstream(root / relative) << text;
  }

  fs::path root;
};

TEST_F(IncludeCheck, NamesTheFileAndLineOfAnUpwardInclude) {
  write(
      "radio/decoder.cpp",
      "#include \"radio/decoder.h\"\n\n#include <string>\n#include \"screen/status_display.h\"\n");
  write("radio/decoder.h", "#pragma once\n#include \"state/radio_state.h\"\n");
  write("screen/status_display.h", "#pragma once\n#include \"radio/decoder.h\"\n");
  const auto violations = includeViolations(root, folderRules());
  ASSERT_EQ(violations.size(), 1u) << joined(violations);
  EXPECT_EQ(violations[0],
            "radio/decoder.cpp:4: radio/ may not include \"screen/status_display.h\"");
}

TEST(ReceiverCommands, AreSentOnlyFromRadioAndLink) {
  const auto violations = receiverCommandViolations(TALVOR_SOURCE_DIR);
  EXPECT_TRUE(violations.empty()) << joined(violations);
}

TEST_F(IncludeCheck, ReceiverSideMayNotReachTheProgramOrItsConsole) {
  write("radio/controls.h", "#pragma once\n#include \"state/radio_state.h\"\n");
  // state/radio_state.h is allowed from radio/ and state/program.h is not, so the rule
  // distinguishes files within state/.
  write("radio/status_report.h", "#pragma once\n#include \"state/program.h\"\n");
  write("radio/s_meter.cpp", "#include \"console/console.h\"\n");
  const auto violations = includeViolations(root, folderRules());
  ASSERT_EQ(violations.size(), 2u) << joined(violations);
  // s_meter.cpp was written last but is expected first: violations come in path order, whatever
  // order the directory lists its files in.
  EXPECT_EQ(violations[0], "radio/s_meter.cpp:1: radio/ may not include \"console/console.h\"");
  EXPECT_EQ(violations[1], "radio/status_report.h:2: radio/ may not include \"state/program.h\"");
}

TEST_F(IncludeCheck, ACommandSentOutsideTheReceiverSideIsNamed) {
  write("radio/controls.cpp", "void f(SerialLink& l) { l.sendCommand(\"RA\"); }\n");
  write("link/serial_link.cpp", "bool SerialLink::sendCommand(const std::string& t) {\n");
  write("scan/scan_mode.cpp", "// one\n  link_.sendRaw(keys);\n");
  write("tests/link_test.cpp", "link.sendCommand(\"RA\");\n");
  const auto violations = receiverCommandViolations(root);
  ASSERT_EQ(violations.size(), 1u) << joined(violations);
  EXPECT_EQ(violations[0].rfind("scan/scan_mode.cpp:2: sendRaw", 0), 0u) << violations[0];
}

TEST_F(IncludeCheck, SerialLinkMayNotReachTheConsole) {
  write("link/serial_link.h", "#pragma once\n#include \"console/console.h\"\n");
  const auto violations = includeViolations(root, folderRules());
  ASSERT_EQ(violations.size(), 1u) << joined(violations);
  // Finding the text at position 0 is a prefix test, so the wording after the line number is left
  // open.
  EXPECT_EQ(violations[0].rfind("link/serial_link.h:2:", 0), 0u) << violations[0];
}

TEST_F(IncludeCheck, AFolderOutsideTheTableIsReported) {
  write("weather/forecast.cpp", "#include \"platform/clock.h\"\n");
  const auto violations = includeViolations(root, folderRules());
  // A folder without a rule is itself a violation instead of passing unchecked.
  ASSERT_EQ(violations.size(), 1u) << joined(violations);
  EXPECT_NE(violations[0].find("weather"), std::string::npos);
}

TEST_F(IncludeCheck, TheEmulatorSharesNothingWithTheProgram) {
  write("sim/receiver.cpp", "#include \"sim/receiver.h\"\n#include \"text/numbers.h\"\n");
  const auto violations = includeViolations(root, folderRules());
  ASSERT_EQ(violations.size(), 1u) << joined(violations);
  EXPECT_EQ(violations[0].rfind("sim/receiver.cpp:2:", 0), 0u) << violations[0];
}

}  // namespace
}  // namespace talvor::testing
