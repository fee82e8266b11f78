// Every scenario script under tests/scripts runs through the scripted runner in a directory
// of its own. NAME.script may come with NAME.files/ (copied into the directory first),
// NAME.out (the exact output expected; otherwise its expect lines decide) and NAME.kept (the
// names of files of NAME.files/ that must be left byte for byte as they were).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/support/process_support.h"
#include "tests/support/script_support.h"

namespace talvor::testing {
namespace {

namespace fs = std::filesystem;

class ScenarioScript : public ::testing::TestWithParam<std::string> {};

TEST_P(ScenarioScript, RunsToItsEnd) {
  fs::path script = fs::path(TALVOR_SOURCE_DIR) / "tests" / "scripts" / (GetParam() + ".script");
  std::map<std::string, std::string> files;
  fs::path fixtures = script;
  fixtures.replace_extension(".files");
  if (fs::is_directory(fixtures)) {
    for (const auto& entry : fs::directory_iterator(fixtures)) {
      files[entry.path().filename().string()] = readText(entry.path());
    }
  }
  ScriptResult result = runScript(readText(script), files);
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  fs::path golden = script;
  golden.replace_extension(".out");
  if (fs::exists(golden)) {
    EXPECT_EQ(result.out, readText(golden));
  }
  fs::path kept = script;
  kept.replace_extension(".kept");
  std::istringstream names(fs::exists(kept) ? readText(kept) : "");
  for (std::string name; std::getline(names, name);) {
    ASSERT_TRUE(files.count(name)) << name << " is not among the script's files";
    EXPECT_EQ(fileIn(result, name), files[name]) << name << " was changed";
  }
}

std::vector<std::string> scenarioNames() {
  std::vector<std::string> names;
  fs::path dir = fs::path(TALVOR_SOURCE_DIR) / "tests" / "scripts";
  if (!fs::is_directory(dir)) return names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScenarioScript, ::testing::ValuesIn(scenarioNames()),
                         [](const auto& testCase) {
                           std::string name = testCase.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ScenarioScript);

}  // namespace
}  // namespace talvor::testing
