/*
 * Turns a typed channel name into its code, first blanking columns 12 to 79 where prompt and
 * answer stood.
 */
#include "screen/channel_name_prompt.h"

#include "radio/controls.h"

namespace talvor {

std::string askChannelName(Program& program) {
  Console& console = program.console;
  console.moveCursor(21, 12);
  const std::string typed = console.promptRawLine("CHANNEL NAME>");
  console.moveCursor(21, 12);
  console.printLine(std::string(68, ' '));
  return channelNameCode(typed);
}

}  // namespace talvor
