/*
 * Gives the subcommands their common frame: parsing and help at the start, checked file access in
 * the middle and one form of complaint throughout. Parsing works through option rows whose actions
 * write into the caller's variables, so those variables must outlive the rows. The helpers that
 * return bool have already complained through fail when they return false, and the caller only has
 * to end with status 1.
 */
#include "tools/files_command.h"

#include "files/output_file.h"
#include "platform/files.h"
#include "text/text_helpers.h"

namespace talvor::files {

namespace {

std::string commandName(const Call& call) {
  // The subcommand name comes from argv[0], which may be read only when argc is above zero.
  return std::string(kProgramName) + " " + (call.argc > 0 ? call.argv[0] : "");
}

}  // namespace

std::string helpText(const Usage& usage, const std::vector<OptionRow>& rows) {
  return "usage: " + std::string(kProgramName) + " " + usage.name + " " + usage.synopsis + "\n" +
         usage.summary + "\n\n" + optionsText(rows);
}

// `help` and `version` are references because the rows set them during parseOptions, after this
// call has begun; copies would still hold the values from before parsing.
std::optional<int> readCommandLine(const Call& call, const Usage& usage,
                                   const std::vector<OptionRow>& rows, std::size_t operandCount,
                                   std::vector<std::string>& operands, const bool& help,
                                   const bool& version) {
  std::string error;
  if (!parseOptions(call.argc, call.argv, rows, operands, error))
    return fail(call, error + " (see " + commandName(call) + " --help)");
  // Comes before the operand count, so --help works without an input file. A parse error still
  // wins over it, and --help wins over --version.
  if (help) {
    call.out << helpText(usage, rows);
    return 0;
  }
  if (version) {
    call.out << kProgramName << " " << talvorVersion() << "\n";
    return 0;
  }
  if (operands.size() != operandCount) {
    // When there are too many operands the last one is named; there is at least one then, so
    // back() is valid.
    return fail(call, (operands.size() < operandCount ? "missing input file"
                                                      : "unexpected argument " + operands.back()) +
                          " (usage: " + commandName(call) + " " + usage.synopsis + ")");
  }
  return std::nullopt;
}

// Returns the status so that a command can end with `return fail(...)`; the bool helpers ignore it
// and return false.
int fail(const Call& call, const std::string& message) {
  // Messages echo arguments and names from files: their control bytes are shown, not sent.
  call.err << commandName(call) << ": " << shownText(message) << "\n";
  return 1;
}

std::function<void(const std::string&)> storeIn(std::string& field) {
  return [&field](const std::string& value) { field = value; };
}

void addHelpAndVersion(std::vector<OptionRow>& rows, bool& help, bool& version) {
  rows.push_back(
      {"--help", "", "show this help and exit", [&help](const std::string&) { help = true; }});
  rows.push_back({"--version", "", "show the version and exit",
                  [&version](const std::string&) { version = true; }});
}

bool readInput(const Call& call, const std::string& path, std::string& bytes) {
  if (readFile(path, bytes)) return true;
  fail(call, "cannot read " + path);
  return false;
}

bool outputsApart(const Call& call, const std::vector<std::string>& inputs,
                  const std::vector<std::string>& outputs) {
  // Equal spelling settles the matter without asking about the files; sameFile is for two
  // spellings of one path.
  const auto same = [](const std::string& a, const std::string& b) {
    return a == b || sameFile(a, b);
  };
  for (std::size_t o = 0; o < outputs.size(); ++o) {
    if (outputs[o].empty()) continue;
    for (const std::string& input : inputs) {
      if (!input.empty() && same(outputs[o], input)) {
        fail(call, outputs[o] + " is an input as well: name another file to write");
        return false;
      }
    }
    // Looking only at earlier outputs compares each pair once and never an output with itself.
    for (std::size_t earlier = 0; earlier < o; ++earlier) {
      if (!outputs[earlier].empty() && same(outputs[o], outputs[earlier])) {
        fail(call, outputs[o] + " is named for both outputs: name two files");
        return false;
      }
    }
  }
  return true;
}

bool writeOutput(const Call& call, const std::string& path, const std::string& contents,
                 bool force) {
  std::string error;
  if (writeOutputFile(path, contents, force, error)) return true;
  fail(call, error);
  return false;
}

}  // namespace talvor::files
