#include "channels/backup.h"

#include <string>

#include "channels/memory_commands.h"
#include "channels/read_memories.h"
#include "screen/line_editor.h"
#include "screen/status_display.h"
#include "text/file_items.h"

namespace talvor {

void backupMemories(Program& program) {
  std::string& backupFlag = program.loop.backupFlag;
  backupFlag = "NO";
  if (FILEXIST(kBackupFile) == 1) {
    for (;;) {
      const std::string answer =
          INNER(program, "DO YOU REALLY WANT TO OVERWRITE FILE R8BACKUP.SAV (Y/N)?>", 21, 12);
      program.console.blankRow(21);
      if (answer == "N") return;
      if (answer == "Y") break;
    }
  }
  backupFlag = "YES";
  readMemories(program, "000", std::to_string(highestChannel(program.options.model)), kBackupFile);
  backupFlag = "NO";
}

void backupCommand(Program& program) {
  backupMemories(program);
  program.console.blankRow(22);
  refreshDisplay(program);
}

void readMemoryCommand(Program& program) {
  readMemories(program, "", "", "");
  program.console.blankRow(22);
  refreshDisplay(program);
}

}  // namespace talvor
