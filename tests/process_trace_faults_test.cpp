// A --trace that cannot be kept is never silent: refused with one line at start when it is no
// regular file (a FIFO nobody reads must not hold the start), and told on the message row
// when its writes fail later.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/process_support.h"
#include "tools/script_runner.h"

namespace talvor::testing {
namespace {

const std::string kBin = TALVOR_BINARY_DIR;

TEST(TraceFaults, WhatIsNoRegularFileIsRefusedAtOnceInOneLine) {
  const std::string dir = makeTempDirectory("tracefaults");
  ASSERT_EQ(::mkfifo((dir + "/FIFO").c_str(), 0600), 0);
  for (const std::string& trace : {std::string("/dev/full"), dir + "/FIFO"}) {
    const std::string err = dir + "/err";
    const std::string command = "cd '" + dir + "' && timeout 10 " + kBin +
                                "/talvor --terminal --trace " + trace +
                                " </dev/null >/dev/null 2>'" + err + "'";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << trace << " " << status;
    EXPECT_LT(took, 5) << trace;
    EXPECT_EQ(readText(err), "talvor: cannot write the trace " + trace + ": not a regular file\n");
  }
}

// The trace reaches a file size limit (as a full disk) at AGC FAST: the message row says so,
// and the program goes on.
TEST(TraceFaults, AWriteThatFailsLaterIsToldOnTheMessageRow) {
  const std::string dir = makeTempDirectory("tracefull");
  const std::string out = dir + "/out.txt";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(3);
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit size{300, 300};  // the start's lines fit, the command's do not
    ::setrlimit(RLIMIT_FSIZE, &size);
    std::istringstream script("run 3\nrow 22\nline AGC FAST\nrun 1\nrow 22\nstate\n");
    std::ostringstream printed, err;
    runner::RunOptions options;
    options.tracePath = "trace.txt";
    const int status = runner::runScript(script, printed, err, options);
    std::ofstream(out) << printed.str() << err.str();
    ::_exit(status);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  const std::string printed = readText(out);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << printed;
  const std::size_t after = printed.find("22|", 1);
  ASSERT_NE(after, std::string::npos) << printed;
  EXPECT_EQ(printed.find("TRACE STOPPED"), printed.find("TRACE STOPPED", after)) << printed;
  EXPECT_NE(printed.find("TRACE STOPPED- THE TRACE FILE CANNOT BE WRITTEN"), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("running"), std::string::npos) << printed;
}

}  // namespace
}  // namespace talvor::testing
