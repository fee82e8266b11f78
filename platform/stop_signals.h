// SIGTERM, SIGHUP (an SSH session dropped) and SIGINT end the program as END does: the
// first is noted and ends the wait the program is in; a second ends the process at once.
#pragma once

namespace talvor {

// Installs the handlers; the descriptor a wait sleeps on to wake for the first signal, or -1.
int installStopSignals();

// True once one of the signals has come.
bool stopSignalled();

}  // namespace talvor
