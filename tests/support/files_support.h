// Running talvor-files' subcommands in the test's own process, and where their real input
// files are.
#pragma once

#include <string>
#include <vector>

#include "tools/files_command.h"

namespace talvor::testing {

struct FilesResult {
  int status = 0;
  std::string out;
  std::string err;
};

// Runs a subcommand with `args` (its name first) at 2026-01-05 12:00 UTC, a Monday.
FilesResult runSubcommand(int (*run)(const files::Call&), const std::vector<std::string>& args);

// The EiBi winter schedule 2025/26, kept in the project.
std::string eibiScheduleFile();

// A file of ../shared/data/generic-csv beside the project, "" when it is not there (those
// files may not be copied into the project).
std::string sharedGenericCsv(const std::string& name);

// The lines of a text, each without its CR LF.
std::vector<std::string> linesOf(const std::string& text);

}  // namespace talvor::testing
