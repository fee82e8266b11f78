/*
 * Calls a subcommand with a fixed time and string streams in place of the real clock and output,
 * so its results can be compared exactly. Input files are found from the compiled-in source
 * folder, not the working directory.
 */
#include "tests/support/files_support.h"

#include <filesystem>
#include <sstream>

namespace talvor::testing {

FilesResult runSubcommand(int (*run)(const files::Call&), const std::vector<std::string>& args) {
  // These pointers borrow from args, which outlives the call; the closing null is not counted in
  // the size passed on.
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  argv.push_back(nullptr);
  std::ostringstream out;
  std::ostringstream err;
  using namespace std::chrono;
  const auto monday = sys_days{year{2026} / January / 5} + hours{12};
  const files::Call call{static_cast<int>(args.size()), argv.data(), out, err,
                         system_clock::time_point(monday)};
  FilesResult result;
  result.status = run(call);
  result.out = out.str();
  result.err = err.str();
  return result;
}

std::string eibiScheduleFile() {
  return std::string(TALVOR_SOURCE_DIR) + "/tests/data/eibi/sked-B25.csv";
}

std::string sharedGenericCsv(const std::string& name) {
  const std::filesystem::path path =
      std::filesystem::path(TALVOR_SOURCE_DIR) / ".." / "shared" / "data" / "generic-csv" / name;
  return std::filesystem::exists(path) ? path.string() : "";
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  // A last line without a line end is still returned, and a final line end adds no empty line.
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace talvor::testing
