// The recorder through the scripted runner with --record rec: every script under
// tests/scripts/recording, with NAME.files/ copied in first and NAME.out the exact output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/script_support.h"

namespace talvor::testing {
namespace {

namespace fs = std::filesystem;

// TALVOR_SOURCE_DIR must be defined as a string by the build, so the scripts are found whatever
// directory the test runs in.
const fs::path kScripts = fs::path(TALVOR_SOURCE_DIR) / "tests" / "scripts" / "recording";

// Binary mode keeps CR LF as it stands, which the exact comparison needs. A file that does not
// open reads as an empty string.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

class RecordingScript : public ::testing::TestWithParam<std::string> {};

TEST_P(RecordingScript, RecordsWhatItSays) {
  const fs::path script = kScripts / (GetParam() + ".script");
  std::map<std::string, std::string> files;
  fs::path fixtures = script;
  fixtures.replace_extension(".files");
  // A script without a directory of its own runs with no files copied in.
  if (fs::is_directory(fixtures))
    for (const auto& entry : fs::directory_iterator(fixtures))
      files[entry.path().filename().string()] = readAll(entry.path());
  runner::RunOptions options;
  options.recording.directory = "rec";
  const ScriptResult result = runScript(readAll(script), files, options);
  // The output streamed in shows why a script stopped, which the status alone would not tell.
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  fs::path golden = script;
  golden.replace_extension(".out");
  EXPECT_EQ(result.out, readAll(golden));
}

// Called while the suite is instantiated, before a test runs. Directory order is unspecified, so
// the names are sorted to keep the test order fixed.
std::vector<std::string> scriptNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kScripts))
    if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Scripts, RecordingScript, ::testing::ValuesIn(scriptNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace talvor::testing
