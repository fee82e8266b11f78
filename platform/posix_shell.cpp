#include "platform/posix_shell.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/stop_signals.h"

extern char** environ;

namespace talvor {

namespace {

bool spawn(std::string path, pid_t& pid) {
  char* argv[] = {path.data(), nullptr};
  return ::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) == 0;
}

}  // namespace

PosixShell::~PosixShell() {
  // A shell left running would lose its terminal to the program's parent mid-command.
  waitUntilFinished();
}

bool PosixShell::startInteractive(const std::string& banner) {
  if (pid_ > 0) return false;
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return false;
  std::printf("%s\n", banner.c_str());
  std::fflush(stdout);
  const char* shell = std::getenv("SHELL");
  pid_t pid = 0;
  // A SHELL that cannot be run (not installed here, say) still leaves the system's own.
  if (!(shell != nullptr && shell[0] == '/' && spawn(shell, pid)) && !spawn("/bin/sh", pid))
    return false;
  pid_ = pid;
  setShellHasKeyboardInterrupts(true);
  return true;
}

bool PosixShell::finished() {
  if (pid_ <= 0) return true;
  int status = 0;
  pid_t done = ::waitpid(pid_, &status, WNOHANG);
  if (done == 0 || (done < 0 && errno == EINTR)) return false;
  pid_ = -1;
  setShellHasKeyboardInterrupts(false);
  return true;
}

void PosixShell::waitUntilFinished() {
  if (pid_ <= 0) return;
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  setShellHasKeyboardInterrupts(false);
}

void PosixShell::hangUp(bool forcibly) {
  if (pid_ > 0) ::kill(pid_, forcibly ? SIGKILL : SIGHUP);
}

}  // namespace talvor
