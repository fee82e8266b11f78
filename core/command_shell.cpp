#include "core/command_shell.h"

#include "screen/status_display.h"

namespace talvor {

namespace {

constexpr const char* kShellBanner = "TYPE <EXIT> AT THE PROMPT TO RETURN TO TALVOR ";
// How often the program looks whether the shell has ended; the window is served meanwhile.
constexpr double kShellCheck = 0.25;
// How long a shell sent SIGHUP is given to end, and how often it is looked at meanwhile.
constexpr double kHangUpGrace = 1.0;
constexpr double kHangUpCheck = 0.05;

// Keys typed into the window while the shell runs were meant for no one: the shell reads the
// terminal, and the next prompt must not find them.
void dropWindowKeys(Console& console) {
  while (!console.pollKey().empty()) {
  }
}

// A shell that ignores the hangup is killed: the program must still end within two seconds.
void hangUpShell(Program& program) {
  Shell& shell = program.machine.shell;
  Clock& clock = program.machine.clock;
  shell.hangUp(false);
  const double until = clock.elapsed() + kHangUpGrace;
  while (!shell.finished() && clock.elapsed() < until) clock.wait(kHangUpCheck);
  if (shell.finished()) return;
  shell.hangUp(true);
  shell.waitUntilFinished();
}

void waitForShell(Program& program) {
  Shell& shell = program.machine.shell;
  Console& console = program.console;
  while (!shell.finished()) {
    try {
      program.machine.clock.wait(kShellCheck);
    } catch (const StopRequest& stop) {
      // A stop signal ends the program soon, as END does: the shell is hung up first, as
      // the terminal's own hangup would.
      if (stop.signalled) {
        hangUpShell(program);
        throw;
      }
      // The window was closed: the program ends, but not under the shell's feet.
      console.printLine("TALVOR ENDS WHEN THE COMMAND SHELL ENDS");
      try {
        program.machine.clock.wait(0);  // shows the line, then reports the close again
      } catch (const StopRequest&) {
      }
      shell.waitUntilFinished();
      throw;
    }
    dropWindowKeys(console);
  }
}

}  // namespace

void commandShell(Program& program) {
  Console& console = program.console;
  console.setTextScreen();
  console.printLine(kShellBanner);
  if (program.machine.shell.startInteractive(kShellBanner)) {
    console.printLine("THE COMMAND SHELL RUNS IN THE TERMINAL THAT STARTED TALVOR");
    waitForShell(program);
  } else {
    console.printLine("NO TERMINAL FOR THE COMMAND SHELL");
    console.pauseOrKey(2);
  }
  console.setGraphicsScreen();
  console.clearScreen();
  // As a clearing refresh, so that the clocks come back at once with the rest.
  redrawStatusScreen(program);
  program.loop.helpRedraw = true;
}

}  // namespace talvor
