// Starting the built programs as separate processes, for the tests that talk over a real
// pseudo-terminal.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace talvor::testing {

struct Child {
  pid_t pid = -1;
  int stdoutFd = -1;       // read end of the child's standard output
  std::string stderrPath;  // where its standard error goes
  int stdinFd = -1;        // write end of its standard input, when asked for
};

// Starts `program` with `args` in `directory`, with `env` added to the environment. Its
// standard input is /dev/null, or a pipe the test writes to (writeLine) with `withInput`.
Child startProcess(const std::string& program, const std::vector<std::string>& args,
                   const std::string& directory, const std::vector<std::string>& env = {},
                   bool withInput = false);

// Writes `line` and a line feed to the child's standard input; false when it could not.
bool writeLine(Child& child, const std::string& line);

// The CPU time the process has used so far (user and system), in seconds.
double processCpuSeconds(pid_t pid);

// One line of the child's standard output, waiting at most `seconds`; "" on time-out.
std::string readLine(Child& child, double seconds);

// Waits for the child to end, at most `seconds`; its exit status, or -1 when it did not end.
int waitFor(Child& child, double seconds);

void stopProcess(Child& child);

std::string readText(const std::string& path);

// Waits up to `seconds` until `path` contains `text`.
bool waitForText(const std::string& path, const std::string& text, double seconds);

std::string makeTempDirectory(const std::string& tag);

}  // namespace talvor::testing
