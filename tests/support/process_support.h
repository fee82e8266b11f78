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
};

// Starts `program` with `args` in `directory`, with `env` added to the environment.
Child startProcess(const std::string& program, const std::vector<std::string>& args,
                   const std::string& directory, const std::vector<std::string>& env = {});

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
