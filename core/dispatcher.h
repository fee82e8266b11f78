// The command table: every command typed at COMMAND> is recognised here, in a fixed order
// where the first match wins.
#pragma once

#include "state/program.h"

namespace talvor {

enum class AfterCommand { NextPass, EndProgram };

// Handles program.loop.commandText: END, EXIT and SHELL first, then the translator's plain
// controls, then the dispatcher's own commands, anything else as unrecognized.
AfterCommand dispatchCommand(Program& program);

// Sends the translated code and shows its effect.
void sendTranslatedCode(Program& program);

}  // namespace talvor
