// The command history file, TALVOR.HIS.
#include "screen/history_file.h"
#include "tests/fuzz/fuzz_program.h"

// Feeds arbitrary bytes to the history reader and traps if it keeps more than kHistoryLength
// commands.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  talvor::CommandHistory history;
  talvor::readCommandHistory(history, talvor::fuzzing::asText(data, size));
  if (history.commands.size() > talvor::kHistoryLength) __builtin_trap();
  return 0;
}
