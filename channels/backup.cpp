/*
 * Fetches receiver memories through readMemories, either the whole range into the backup file or a
 * read with no range or file preset, then blanks row 22, refreshes the display and shows the
 * result.
 */
#include "channels/backup.h"

#include <string>

#include "channels/memory_commands.h"
#include "channels/read_memories.h"
#include "display/standing_message.h"
#include "screen/line_editor.h"
#include "screen/status_display.h"
#include "text/file_items.h"

namespace talvor {

MemoryRead backupMemories(Program& program) {
  std::string& backupFlag = program.loop.backupFlag;
  backupFlag = "NO";
  // A refused overwrite returns an empty result before readMemories is called, so the flag stays
  // NO.
  if (FILEXIST(program.machine.files, kBackupFile) == 1 && !confirmOverwrite(program, kBackupFile))
    return {};
  backupFlag = "YES";
  // The flag is YES only while this call runs; the upper limit follows the configured model.
  const MemoryRead read = readMemories(
      program, "000", std::to_string(highestChannel(program.options.model)), kBackupFile);
  backupFlag = "NO";
  return read;
}

void backupCommand(Program& program) {
  const MemoryRead read = backupMemories(program);
  program.console.blankRow(22);
  refreshDisplay(program);
  showWritten(program, read);
  if (program.options.radioSaysR8B)
    showStandingMessage(program, 21, 12,
                        "RADIO IS AN R8B- SET R8B IN TALVOR.CFG TO READ CHANNELS 440-999");
}

void readMemoryCommand(Program& program) {
  const MemoryRead read = readMemories(program, "", "", "");
  program.console.blankRow(22);
  refreshDisplay(program);
  showWritten(program, read);
}

}  // namespace talvor
