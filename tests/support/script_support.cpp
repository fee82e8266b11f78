/*
 * Runs a script in this process through the runner, in a directory made for that one run.
 * runScript lays out the files and folders, makes the directory current while the runner works,
 * and hands back both output streams, the status and the path. fileIn takes that path to read what
 * the script left behind, and sentLines filters the captured output, so both work on a finished
 * result.
 */
#include "tests/support/script_support.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/script_runner.h"

namespace talvor::testing {

namespace fs = std::filesystem;

ScriptResult runScript(const std::string& script, const std::map<std::string, std::string>& files,
                       const runner::RunOptions& options) {
  // The pid keeps parallel test processes apart, the counter the runs within one process.
  static std::atomic<int> counter{0};
  fs::path dir = fs::temp_directory_path() /
                 ("talvor-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& [name, contents] : files) {
    std::ofstream(dir / name, std::ios::binary) << contents;
  }
  for (const std::string& folder : {options.sweepsDirectory, options.logDirectory})
    if (!folder.empty()) fs::create_directories(dir / folder);
  if (!options.recording.directory.empty())
    fs::create_directories(dir / options.recording.directory);
  // The runner resolves relative names against the current directory, which belongs to the whole
  // process, so runs must not overlap on several threads.
  fs::path before = fs::current_path();
  fs::current_path(dir);
  std::istringstream in(script);
  std::ostringstream out, err;
  ScriptResult result;
  result.status = runner::runScript(in, out, err, options);
  fs::current_path(before);
  result.out = out.str();
  result.err = err.str();
  result.directory = dir.string();
  return result;
}

std::string fileIn(const ScriptResult& result, const std::string& name) {
  std::ifstream in(fs::path(result.directory) / name, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

std::string sentLines(const std::string& out) {
  std::istringstream in(out);
  std::string line, sent;
  while (std::getline(in, line)) {
    // rfind with position 0 matches a prefix and nothing further along the line.
    if (line.rfind("> ", 0) == 0 || line.rfind("~ ", 0) == 0) sent += line + "\n";
  }
  return sent;
}

}  // namespace talvor::testing
