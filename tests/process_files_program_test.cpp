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

}  // namespace
}  // namespace talvor::testing
