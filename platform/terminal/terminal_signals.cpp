#include "platform/terminal/terminal_signals.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <signal.h>
#include <term.h>
#include <unistd.h>

#include <cstring>
#include <initializer_list>

namespace talvor {

namespace {

// Signals are process-wide; what their handlers need is kept here, and only while the
// terminal is taken over.
volatile sig_atomic_t stopSignal = 0;
volatile sig_atomic_t shellRunning = 0;
termios faultModes{};
char faultRestore[256] = {};
std::size_t faultRestoreLength = 0;

constexpr int kStopSignals[] = {SIGTERM, SIGHUP, SIGINT};
// SIGQUIT (Ctrl-Backslash) ends the process at once as a fault does, and needs the terminal
// back as much.
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
struct sigaction previousActions[NSIG];

// Only async-signal-safe calls: put the terminal back as it was.
void restoreTerminal() {
  if (faultRestoreLength > 0) {
    ssize_t ignored = ::write(STDOUT_FILENO, faultRestore, faultRestoreLength);
    (void)ignored;
  }
  ::tcsetattr(STDIN_FILENO, TCSANOW, &faultModes);
}

void onStopSignal(int signal, siginfo_t* info, void*) {
  // Ctrl-C in the command shell is the shell's business, as with system(); a SIGINT sent by
  // another program is a stop signal as any other.
  if (signal == SIGINT && shellRunning && info != nullptr && info->si_code == SI_KERNEL) return;
  // A closed terminal hangs up twice, once from the shell and once from the terminal's driver.
  if (signal == SIGHUP && stopSignal != 0) return;
  if (stopSignal != 0) {
    // A second stop asked for ends the process at once, with the terminal put back first.
    restoreTerminal();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    return;
  }
  stopSignal = signal;
}

// Put the terminal back, then let the signal do what it did before (a sanitizer's report,
// or the end of the process).
void onFault(int signal, siginfo_t*, void*) {
  restoreTerminal();
  ::sigaction(signal, &previousActions[signal], nullptr);
  ::raise(signal);
}

void install(int signal, void (*handler)(int, siginfo_t*, void*)) {
  struct sigaction action {};
  action.sa_sigaction = handler;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, &previousActions[signal]);
}

bool present(const char* capability) {
  return capability != nullptr && capability != reinterpret_cast<const char*>(-1);
}

void addText(const char* text) {
  if (text == nullptr) return;
  const std::size_t length = std::strlen(text);
  if (faultRestoreLength + length >= sizeof faultRestore) return;
  std::memcpy(faultRestore + faultRestoreLength, text, length);
  faultRestoreLength += length;
}

void addCapability(const char* name) {
  const char* text = tigetstr(name);
  if (present(text)) addText(text);
}

// The mouse's reports off, as curses turns them off on an xterm-like terminal: by its XM,
// else by xterm's own sequence. Left on, every click would type into the shell.
void addMouseOff() {
  const char* mouse = tigetstr("kmous");
  if (!present(mouse) || std::strncmp(mouse, "\033[", 2) != 0) return;
  const char* reports = tigetstr("XM");
  addText(tiparm(present(reports) ? reports : "\033[?1000%?%p1%{1}%=%th%el%;", 0));
}

}  // namespace

void takeSignals(const termios& modes) {
  faultModes = modes;
  faultRestoreLength = 0;
  stopSignal = 0;
  for (int signal : kStopSignals) install(signal, onStopSignal);
  for (int signal : kFaultSignals) install(signal, onFault);
}

void giveBackSignals() {
  for (int signal : kStopSignals) ::sigaction(signal, &previousActions[signal], nullptr);
  for (int signal : kFaultSignals) ::sigaction(signal, &previousActions[signal], nullptr);
}

void prepareFaultRestore() {
  faultRestoreLength = 0;
  addMouseOff();
  for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) addCapability(name);
}

int stopSignalSeen() {
  return stopSignal;
}

void setShellRunning(bool running) {
  shellRunning = running ? 1 : 0;
}

}  // namespace talvor
