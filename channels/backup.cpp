#include "channels/backup.h"

#include <string>

#include "channels/memory_commands.h"
#include "channels/read_memories.h"
#include "screen/line_editor.h"
#include "screen/standing_message.h"
#include "screen/status_display.h"
#include "text/file_items.h"

namespace talvor {

void backupMemories(Program& program) {
  std::string& backupFlag = program.loop.backupFlag;
  backupFlag = "NO";
  if (FILEXIST(kBackupFile) == 1 && !confirmOverwrite(program, kBackupFile)) return;
  backupFlag = "YES";
  readMemories(program, "000", std::to_string(highestChannel(program.options.model)), kBackupFile);
  backupFlag = "NO";
}

void backupCommand(Program& program) {
  backupMemories(program);
  program.console.blankRow(22);
  refreshDisplay(program);
  if (program.options.radioSaysR8B)
    showStandingMessage(program, 21, 12,
                        "RADIO IS AN R8B- SET R8B IN TALVOR.CFG TO READ CHANNELS 440-999");
}

void readMemoryCommand(Program& program) {
  readMemories(program, "", "", "");
  program.console.blankRow(22);
  refreshDisplay(program);
}

}  // namespace talvor
