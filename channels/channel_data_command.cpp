#include "channels/channel_data_command.h"

#include <string>

#include "channels/channel_form.h"
#include "channels/store_memories.h"
#include "display/link_notices.h"
#include "screen/status_display.h"

namespace talvor {

namespace {

// Y, N or <Enter> to the question whether another channel follows; true for another.
bool continueWithAnother(Console& console) {
  console.blankRow(25);
  for (;;) {
    console.moveCursor(25, 12);
    const std::string reply =
        console.promptLine("CONTINUE TO LOAD CHANNEL DATA (Y/N OR <ENTER> FOR YES)? :");
    if (reply.empty() || reply == "Y") return true;
    if (reply == "N") return false;
    console.blankRow(25);
    console.printAt(25, 12, "RESPONSE MUST BE Y, N, OR <ENTER>");
    console.pauseOrKey(2);
  }
}

}  // namespace

void channelDataCommand(Program& program) {
  {
    // The form's messages are on row 25; the status screen's come back for its refresh.
    const NoticePlace notices(program.display, 25, 15);
    for (;;) {
      ChannelRecord channel = workingChannel(program);
      const std::string answer = CHDATA(program, channel, program.options.model);
      setWorkingChannel(program, channel);
      if (answer != "Y") break;
      bool storeStarted = false;
      program.loop.channelFormFlag = true;
      BSMEM(program, storeStarted);
      program.loop.channelFormFlag = false;
      if (!continueWithAnother(program.console)) break;
    }
  }
  redrawStatusScreen(program);
  program.loop.helpRedraw = true;
}

}  // namespace talvor
