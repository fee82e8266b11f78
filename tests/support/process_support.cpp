/*
 * Starts programs with fork and exec, their standard output on a pipe and their standard error in
 * a file, and watches them by polling against a steady-clock deadline. The Child that startProcess
 * returns carries the process id and the pipe ends through the other calls. waitFor resets the id
 * once the process is reaped, which tells stopProcess that there is nothing left to signal. A test
 * finishes with stopProcess, which also closes the pipe ends.
 */
#include "tests/support/process_support.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace talvor::testing {

Child startProcess(const std::string& program, const std::vector<std::string>& args,
                   const std::string& directory, const std::vector<std::string>& env,
                   bool withInput) {
  Child child;
  int out[2];
  if (::pipe(out) != 0) return child;
  int input[2] = {-1, -1};
  if (withInput && ::pipe(input) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return child;
  }
  static int counter = 0;
  // The counter gives each start its own file, so two programs run in one directory do not
  // overwrite each other's log.
  child.stderrPath = directory + "/stderr-" + std::to_string(counter++) + ".txt";
  pid_t pid = ::fork();
  // The child leads a process group of its own, so that stopProcess can signal it together with
  // whatever it has started.
  if (pid == 0) {
    ::setpgid(0, 0);
    ::dup2(out[1], STDOUT_FILENO);
    int err = ::open(child.stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) ::dup2(err, STDERR_FILENO);
    int in = withInput ? input[0] : ::open("/dev/null", O_RDONLY);
    if (in >= 0) ::dup2(in, STDIN_FILENO);
    // If the child kept this copy of the write end, it would never see end of file on its own
    // standard input.
    if (withInput) ::close(input[1]);
    ::close(out[0]);
    // The log was opened before this change of directory, but a relative program path is resolved
    // after it. _exit leaves without running the test's exit handlers or flushing its copied
    // buffers.
    if (::chdir(directory.c_str()) != 0) ::_exit(127);
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  if (withInput) {
    ::close(input[0]);
    // The test's own children must not keep the pipe open: its end must be the child's end.
    ::fcntl(input[1], F_SETFD, FD_CLOEXEC);
    child.stdinFd = input[1];
  }
  child.pid = pid;
  child.stdoutFd = out[0];
  return child;
}

bool writeLine(Child& child, const std::string& line) {
  if (child.stdinFd < 0) return false;
  const std::string text = line + "\n";
  // A partial write counts as a failure; the rest is not sent.
  return ::write(child.stdinFd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

double processCpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command name, which may itself hold blanks and parentheses.
  std::size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  unsigned long utime = 0, stime = 0;
  // Counting starts at 3 because the process id and the command name are already cut off. Fields
  // 14 and 15 are in clock ticks: 200 and 50 at 100 ticks a second give 2.5 seconds.
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoul(field);
    if (i == 15) stime = std::stoul(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string readLine(Child& child, double seconds) {
  std::string line;
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    pollfd pfd{child.stdoutFd, POLLIN, 0};
    if (::poll(&pfd, 1, 50) <= 0) continue;
    // Reading one byte at a time leaves everything after the line feed in the pipe for the next
    // call. If the output ends before a line feed, the partial line is dropped and the result is
    // "".
    char c = 0;
    if (::read(child.stdoutFd, &c, 1) != 1) break;
    if (c == '\n') return line;
    line += c;
  }
  return "";
}

int waitFor(Child& child, double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    int status = 0;
    pid_t done = ::waitpid(child.pid, &status, WNOHANG);
    if (done == child.pid) {
      child.pid = -1;
      // A process ended by a signal reports 128 plus its number, so SIGKILL gives 137 and cannot
      // be taken for the time-out's -1.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return -1;
}

void stopProcess(Child& child) {
  if (child.pid > 0) {
    ::kill(-child.pid, SIGTERM);
    // The group gets three seconds to end after SIGTERM; after that SIGKILL goes to the whole
    // group, and the second wait reaps the child.
    if (waitFor(child, 3) < 0) {
      ::kill(-child.pid, SIGKILL);
      waitFor(child, 3);
    }
  }
  if (child.stdoutFd >= 0) ::close(child.stdoutFd);
  child.stdoutFd = -1;
  if (child.stdinFd >= 0) ::close(child.stdinFd);
  child.stdinFd = -1;
}

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool waitForText(const std::string& path, const std::string& text, double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    // The whole file is read afresh each time, so text written in several pieces is still found; a
    // file that does not exist yet reads as empty.
    if (readText(path).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

std::string makeTempDirectory(const std::string& tag) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() /
                 ("talvor-" + tag + "-" + std::to_string(::getpid()) + "-" +
                  std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  fs::create_directories(dir);
  return dir.string();
}

}  // namespace talvor::testing
