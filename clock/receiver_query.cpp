/*
 * Runs one exchange, emptying the shared reply text before reading so that silence cannot leave an
 * old answer.
 */
#include "clock/receiver_query.h"

namespace talvor {

void queryReceiver(Program& program, const std::string& command) {
  program.link.sendCommand(command);
  program.link.SSLEEP(kQuerySettle);
  program.loop.replyText.clear();
  double lastByteTime = 0;
  if (program.link.dataWaiting()) program.link.GETDATA(program.loop.replyText, lastByteTime);
}

}  // namespace talvor
