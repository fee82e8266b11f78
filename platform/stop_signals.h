// SIGTERM, SIGHUP (an SSH session dropped) and SIGINT end the program as END does: the
// first is noted and ends the wait the program is in; a second ends the process at once,
// unless it is a hang-up, which a closed terminal sends more than once.
#pragma once

namespace talvor {

// Installs the handlers; the descriptor a wait sleeps on to wake for the first signal, or -1.
int installStopSignals();

// True once one of the signals has come.
bool stopSignalled();

// While the command shell runs, a SIGINT typed at the keyboard (Ctrl-C) is the shell's; one
// sent by another program still stops this one.
void setShellHasKeyboardInterrupts(bool shellRuns);

}  // namespace talvor
