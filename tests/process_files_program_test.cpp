// build/talvor-files as the user runs it: its help names every subcommand (with their
// options, which the manual pages test finds in its page), and a wrong command line ends with
// status 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "tests/support/process_support.h"

namespace talvor::testing {
namespace {

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

ProgramRun runFiles(const std::string& arguments) {
  const std::string dir = makeTempDirectory("files-program");
  const std::string command = "cd '" + dir + "' && " + TALVOR_BINARY_DIR + "/talvor-files " +
                              arguments + " 2>'" + dir + "/err' </dev/null";
  ProgramRun r;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    r.out.append(buffer, n);
  const int raw = ::pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.err = readText(dir + "/err");
  return r;
}

TEST(FilesProgram, HelpNamesEverySubcommandWithItsOptions) {
  const ProgramRun help = runFiles("--help");
  ASSERT_EQ(help.status, 0) << help.err;
  for (const char* subcommand : {"on-air", "schedule", "chirp-in", "chirp-out"})
    EXPECT_NE(help.out.find("usage: talvor-files " + std::string(subcommand) + " "),
              std::string::npos)
        << subcommand;
  const ProgramRun subcommandHelp = runFiles("on-air --help");
  EXPECT_EQ(subcommandHelp.status, 0);
  EXPECT_EQ(subcommandHelp.out.rfind("usage: talvor-files on-air SKED.csv --list OUT", 0), 0u);
}

TEST(FilesProgram, EndsWithStatus1AndOneLineForAWrongCommandLine) {
  for (const char* arguments : {"", "listen", "on-air", "chirp-in /no/such.csv --channels x"}) {
    const ProgramRun r = runFiles(arguments);
    EXPECT_EQ(r.status, 1) << arguments;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << arguments << ": " << r.err;
  }
  const ProgramRun version = runFiles("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("talvor-files ", 0), 0u);
}

// An argument echoed in a complaint (a file name from a glob, a mistyped option value) shows
// its control bytes as <1b>, so that it cannot retitle or clear the user's terminal.
TEST(FilesProgram, ComplaintsShowTheControlBytesOfArguments) {
  const struct {
    const char* arguments;
    const char* says;
  } kCases[] = {
      {"peaks \"$(printf 'a\\033]0;x\\007b')\"", "cannot read a<1b>]0;x<07>b"},
      {"\"$(printf 'peaks\\033[2J')\"", "unknown subcommand peaks<1b>[2J"},
      {"on-air x --list y --at \"$(printf '\\033[2J')\"", "not <1b>[2J"},
  };
  for (const auto& c : kCases) {
    const ProgramRun r = runFiles(c.arguments);
    EXPECT_EQ(r.status, 1) << c.arguments;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\033'), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace talvor::testing
