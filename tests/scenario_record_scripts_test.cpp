// The recorder through the scripted runner with --record rec: every script under
// tests/scripts/recording, with NAME.files/ copied in first and NAME.out the exact output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/process_support.h"
#include "tests/support/script_support.h"

namespace talvor::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kScripts = fs::path(TALVOR_SOURCE_DIR) / "tests" / "scripts" / "recording";

class RecordingScript : public ::testing::TestWithParam<std::string> {};

TEST_P(RecordingScript, RecordsWhatItSays) {
  const fs::path script = kScripts / (GetParam() + ".script");
  std::map<std::string, std::string> files;
  fs::path fixtures = script;
  fixtures.replace_extension(".files");
  if (fs::is_directory(fixtures))
    for (const auto& entry : fs::directory_iterator(fixtures))
      files[entry.path().filename().string()] = readText(entry.path());
  runner::RunOptions options;
  options.recording.directory = "rec";
  const ScriptResult result = runScript(readText(script), files, options);
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  fs::path golden = script;
  golden.replace_extension(".out");
  EXPECT_EQ(result.out, readText(golden));
}

std::vector<std::string> scriptNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kScripts))
    if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Scripts, RecordingScript, ::testing::ValuesIn(scriptNames()),
                         [](const auto& testInfo) { return testInfo.param; });

}  // namespace
}  // namespace talvor::testing

namespace talvor::testing {
namespace {

// Every format reads back while its file is still being written, as a killed run leaves it,
// and after it was closed.
class RecordingFormat : public ::testing::TestWithParam<const char*> {};

TEST_P(RecordingFormat, ReadsBackOpenAndClosed) {
  runner::RunOptions options;
  options.recording = {"rec", GetParam(), "16000"};
  const std::string name = std::string("20000101-120005Z-7100.00kHz.") + GetParam();
  const ScriptResult result =
      runScript("clock 12:00:00\naudio tone 1000 -12\nstart\nrun 5\nline TO\nrun 10\nrecording " +
                    name + "\nrun 10\nline TF\nrun 1\nrecording " + name + "\n",
                {{"TALVOR.CFG", "COM1\r\n0,test\r\nR8B\r\nUTC\r\n"}}, options);
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  std::istringstream lines(result.out);
  // Open, a file holds all but its last second or two (Ogg pages are about a second long).
  for (const auto& [least, most] : {std::pair{8.0, 10.0}, std::pair{20.0, 20.0}}) {
    std::string line;
    std::getline(lines, line);
    const double seconds = std::atof(line.c_str() + line.find('=') + 1);
    EXPECT_GE(seconds, least) << line;
    EXPECT_LE(seconds, most) << line;
    EXPECT_NE(line.find(" rate=16000 channels=1 peak_dbfs=-1"), std::string::npos) << line;
    EXPECT_NE(line.find(" frequency=7100.00"), std::string::npos) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, RecordingFormat, ::testing::Values("flac", "wav", "opus"),
                         [](const auto& testInfo) { return std::string(testInfo.param); });

}  // namespace
}  // namespace talvor::testing
