// The signals while the terminal front end has the terminal: SIGTERM, SIGHUP and SIGINT ask
// the program to stop; a fault or SIGQUIT puts the terminal back before it takes its course.
#pragma once

#include <termios.h>

namespace talvor {

// Installs the handlers; `modes` are the terminal's modes to restore after a fault.
void takeSignals(const termios& modes);
// Works out what puts the terminal back, from the terminal description curses has loaded.
void prepareFaultRestore();
// The handlers that were there before.
void giveBackSignals();
// The stop signal that came since takeSignals, or 0.
int stopSignalSeen();
// While the shell runs, Ctrl-C is the shell's.
void setShellRunning(bool running);

}  // namespace talvor
