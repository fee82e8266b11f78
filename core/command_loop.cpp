/*
 * Repeats one cycle until a command ends the program: reset the per-command values, wake the
 * receiver if that is still to be done, read a line at COMMAND> and dispatch it. Commands
 * influence the next pass through LoopState, as the shell does by setting helpRedraw.
 */
#include "core/command_loop.h"

#include "core/dispatcher.h"
#include "core/network_control.h"
#include "core/wake_up.h"
#include "display/standing_message.h"
#include "screen/help_pages.h"
#include "screen/history_file.h"
#include "screen/line_editor.h"

namespace talvor {

namespace {

// The values other commands set while one command runs start afresh for the next.
void resetPerCommandValues(Program& program) {
  program.loop.backupFlag = "NO";
  program.loop.channelFormFlag = false;
  program.display.clearFirst = false;
}

}  // namespace

void commandLoop(Program& program) {
  LoopState& loop = program.loop;
  for (;;) {
    resetPerCommandValues(program);
    if (!loop.wakeUpDone) wakeReceiver(program);
    loop.replyText.clear();
    program.console.blankRow(20);
    if (loop.helpRedraw) {
      R8ACMDS(program, loop.helpPage);
      loop.helpRedraw = false;
    }
    // Paging, the network prompt and following are switched on just for the prompt and off again
    // before the command runs.
    loop.pagingEnabled = true;
    setNetworkPrompt(program, true);
    program.display.following = true;
    loop.commandText = promptCommand(program, "COMMAND>", 20, 12);
    program.display.following = false;
    setNetworkPrompt(program, false);
    loop.pagingEnabled = false;
    forgetStandingMessage(program);
    program.console.blankRow(21);
    program.console.blankRow(22);
    // END, EXIT and POWER OFF (PF) lead here.
    if (dispatchCommand(program) == AfterCommand::EndProgram) {
      saveCommandHistory(program.machine.files, program.history);
      return;
    }
  }
}

}  // namespace talvor
