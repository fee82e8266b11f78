#include "core/wake_up.h"

#include "radio/receiver_commands.h"
#include "screen/status_display.h"

namespace talvor {

void sendWakeUpCommands(SerialLink& link, std::string& reply) {
  wakeUp(link, reply);
}

void ReceiverWakeUp::wakeReceiverAgain() {
  // Its own reply text: the device may come back in the middle of a command that reads one.
  std::string reply;
  sendWakeUpCommands(program_.link, reply);
  if (program_.loop.pagingEnabled) program_.display.redrawAfterReconnect = true;
}

void wakeReceiver(Program& program) {
  sendWakeUpCommands(program.link, program.loop.replyText);

  redrawStatusScreen(program);

  // The model stays as configured (only an R8A set as an R8B is corrected); a backup says
  // what it cannot cover.
  if (program.loop.replyText.find("R8B") != std::string::npos && program.options.model == "R8A")
    program.options.radioSaysR8B = true;
  if (program.loop.replyText.find("R8A") != std::string::npos && program.options.model == "R8B") {
    program.options.model = "R8A";
    program.console.printAt(21, 12, "NOTE: MODE HAS BEEN RESET FROM R8B TO R8A TO MATCH RADIO");
  }
  program.loop.wakeUpDone = true;
  program.loop.replyText.clear();
}

}  // namespace talvor
