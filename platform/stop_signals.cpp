#include "platform/stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <initializer_list>

namespace talvor {

namespace {

// A signal handler can reach nothing but these.
volatile sig_atomic_t signalCount = 0;
volatile sig_atomic_t shellRunning = 0;
int wakeWrite = -1;

void onStopSignal(int number, siginfo_t* info, void*) {
  if (number == SIGINT && shellRunning && info != nullptr && info->si_code == SI_KERNEL) return;
  // A closed terminal hangs up twice, once from the shell and once from the terminal's driver:
  // only a stop asked for again ends the process at once.
  if (number == SIGHUP && signalCount > 0) return;
  signalCount = signalCount + 1;
  if (signalCount > 1) {
    signal(number, SIG_DFL);
    raise(number);
    return;
  }
  if (wakeWrite >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(wakeWrite, &byte, 1);
  }
}

}  // namespace

int installStopSignals() {
  static int wakeRead = -1;
  if (wakeRead >= 0) return wakeRead;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  wakeRead = fds[0];
  wakeWrite = fds[1];
  struct sigaction action {};
  action.sa_sigaction = onStopSignal;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  for (int number : {SIGTERM, SIGHUP, SIGINT}) sigaction(number, &action, nullptr);
  return wakeRead;
}

bool stopSignalled() {
  return signalCount > 0;
}

void setShellHasKeyboardInterrupts(bool shellRuns) {
  shellRunning = shellRuns ? 1 : 0;
}

}  // namespace talvor
