/*
 * Passes a command to relayQuery and overwrites the loop's previous reply.
 */
#include "clock/receiver_query.h"

#include "radio/receiver_commands.h"

namespace talvor {

void queryReceiver(Program& program, const std::string& command) {
  program.loop.replyText = relayQuery(program.link, command);
}

}  // namespace talvor
