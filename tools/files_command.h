// What the subcommands of talvor-files share: how each is called, how it reads its command
// line and how it ends. A subcommand is a row of the table in talvor_files_main.cpp and a
// pair of functions in a file of its own.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/command_line.h"

namespace talvor::files {

inline constexpr const char* kProgramName = "talvor-files";

// One run of a subcommand: its arguments (argv[0] is the subcommand's name), its streams and
// the moment it runs at (the default of --date and --at).
struct Call {
  int argc = 0;
  const char* const* argv = nullptr;
  std::ostream& out;
  std::ostream& err;
  std::chrono::system_clock::time_point now;
};

struct Subcommand {
  const char* name;
  const char* summary;  // one line for the program's help
  int (*run)(const Call& call);
  std::string (*help)();  // its usage and options
};

// How a subcommand presents itself in its help.
struct Usage {
  std::string name;      // "on-air"
  std::string synopsis;  // "SKED.csv --list OUT [OPTION]..."
  std::string summary;
};

// The usage line, summary and option rows as --help shows them.
std::string helpText(const Usage& usage, const std::vector<OptionRow>& rows);

// Reads the options and `operandCount` operands. None when the subcommand is to go on;
// otherwise the exit status: 0 after --help or --version, 1 after a usage error (told in one
// line on err).
std::optional<int> readCommandLine(const Call& call, const Usage& usage,
                                   const std::vector<OptionRow>& rows, std::size_t operandCount,
                                   std::vector<std::string>& operands, const bool& help,
                                   const bool& version);

// A one-line complaint on err, "talvor-files on-air: ...": status 1.
int fail(const Call& call, const std::string& message);

// An option row's action that keeps the option's value in `field`.
std::function<void(const std::string&)> storeIn(std::string& field);

// The --help and --version rows every subcommand ends with.
void addHelpAndVersion(std::vector<OptionRow>& rows, bool& help, bool& version);

// The whole input file; false (and a complaint) when it cannot be read.
bool readInput(const Call& call, const std::string& path, std::string& bytes);

// False (and a complaint) when an output names one of the inputs or another output, however
// spelt: writing it would lose a file whatever --force says. Empty names are not given.
bool outputsApart(const Call& call, const std::vector<std::string>& inputs,
                  const std::vector<std::string>& outputs);

// Writes the output (never over an existing file without --force) or complains.
bool writeOutput(const Call& call, const std::string& path, const std::string& contents,
                 bool force);

}  // namespace talvor::files
