#include "tests/support/include_layers.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace talvor::testing {

namespace {

const std::vector<std::string> kBelowReceiver = {"platform", "text", "link", "state"};
const std::vector<std::string> kBelowDisplay = {"platform", "text", "link", "console", "state"};
const std::vector<std::string> kBelowScreen = {"platform", "text",  "link",   "console",
                                               "state",    "radio", "display"};
const std::vector<std::string> kBelowFeatures = {
    "platform", "text", "link", "console", "state", "radio", "display", "screen", "record"};

// The list is taken by value, so the shared lists keep their contents while each caller gets an
// extended copy.
std::vector<std::string> plus(std::vector<std::string> list,
                              std::initializer_list<const char*> more) {
  list.insert(list.end(), more.begin(), more.end());
  return list;
}

const std::vector<std::string> kProgram =
    plus(kBelowFeatures, {"channels", "clock", "scan", "spectrum", "core", "files"});

// The folder a path belongs to: its first component.
std::string folderOf(const std::string& relative) {
  // "core/talvor.h" gives "core"; a bare "talvor.h" gives an empty string.
  const std::size_t slash = relative.find('/');
  return slash == std::string::npos ? std::string() : relative.substr(0, slash);
}

}  // namespace

const std::vector<FolderRule>& folderRules() {
  static const std::vector<FolderRule> rules = {
      {"platform", {}},
      {"text", {"platform"}},
      {"link", {"platform", "text"}},
      {"console", {"platform", "text"}},
      {"state", {"platform", "text", "link", "console"}},
      // The receiver side reaches no console: it takes the records it uses, not the Program.
      {"radio", kBelowReceiver, {"state/program.h"}},
      // What the records hold, drawn: it never talks to the receiver, so that the screen's
      // refresh asks once and then only draws.
      {"display", kBelowDisplay},
      {"screen", kBelowScreen},
      // The recorder draws its mark and messages itself, as the link's notices are drawn.
      {"record", kBelowScreen},
      {"channels", kBelowFeatures},
      {"clock", plus(kBelowFeatures, {"channels"})},
      {"scan", plus(kBelowFeatures, {"channels"})},
      // The spectrum display tunes and sets scan limits with the scan routines.
      {"spectrum", plus(kBelowFeatures, {"channels", "scan"})},
      {"core", plus(kBelowFeatures, {"channels", "clock", "scan", "spectrum"})},
      // Outside formats in and out, written with the features' own line writers.
      {"files", plus(kBelowFeatures, {"channels", "clock", "scan"})},
      {"sim", {}},
      // The records read back: files of their own, drawn without the program's screen.
      {"records", {"platform", "text", "radio", "files"}},
      {"tools", plus(kProgram, {"sim", "records"})},
      {"tests", plus(kProgram, {"sim", "tools", "records"})},
      // Benchmarks run the programs the way the tests do.
      {"bench", plus(kProgram, {"sim", "tools", "tests", "records"})},
  };
  return rules;
}

namespace {
// The sources under `root`, build folders and hidden ones left out, in order.
std::vector<std::filesystem::path> sourceFiles(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string relative = fs::relative(entry.path(), root).generic_string();
    if (relative.rfind("build", 0) == 0 || relative.rfind(".", 0) == 0) continue;
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}
}  // namespace

std::vector<std::string> includeViolations(const std::filesystem::path& root,
                                           const std::vector<FolderRule>& rules) {
  namespace fs = std::filesystem;
  static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  const std::vector<fs::path> files = sourceFiles(root);

  std::vector<std::string> violations;
  for (const fs::path& file : files) {
    const std::string relative = fs::relative(file, root).generic_string();
    const std::string folder = folderOf(relative);
    if (folder.empty()) continue;
    const auto rule = std::find_if(rules.begin(), rules.end(),
                                   [&](const FolderRule& r) { return r.folder == folder; });
    if (rule == rules.end()) {
      violations.push_back(relative + ":1: folder \"" + folder + "\" has no place in the layers");
      continue;
    }
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, include)) continue;
      // A name found beside the including file is one of its own folder.
      if (fs::exists(file.parent_path() / match[1].str())) continue;
      const std::string target = folderOf(match[1].str());
      if (target == folder) continue;
      const auto& allowed = rule->mayInclude;
      const auto& refused = rule->mayNotInclude;
      if (std::find(allowed.begin(), allowed.end(), target) == allowed.end() ||
          std::find(refused.begin(), refused.end(), match[1].str()) != refused.end()) {
        violations.push_back(relative + ":" + std::to_string(number) + ": " + folder +
                             "/ may not include \"" + match[1].str() + "\"");
      }
    }
  }
  return violations;
}

std::vector<std::string> receiverCommandViolations(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  static const std::regex call(R"(\b(sendCommand|sendRaw)\s*\()");
  std::vector<std::string> violations;
  for (const fs::path& file : sourceFiles(root)) {
    const std::string relative = fs::relative(file, root).generic_string();
    const std::string folder = folderOf(relative);
    if (std::find(kProgram.begin(), kProgram.end(), folder) == kProgram.end()) continue;
    if (folder == "radio" || folder == "link") continue;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (std::regex_search(line, match, call)) {
        violations.push_back(relative + ":" + std::to_string(number) + ": " + match[1].str() +
                             " outside radio/; use its receiver operations");
      }
    }
  }
  return violations;
}

}  // namespace talvor::testing
