// TALVOR.HIS shared by two TALVORs working in one folder at once: each one's save keeps what
// the other wrote since, and adds only its own commands entered since its last save.
#include "screen/history_file.h"

#include <gtest/gtest.h>

#include "tests/support/memory_files.h"
#include "text/file_items.h"

namespace talvor::testing {
namespace {

TEST(HistoryFile, TwoRunsInOneFolderKeepEachOthersCommands) {
  MemoryFiles files;
  files.files[kHistoryFile] = "AF\r\n";
  CommandHistory first, second;
  loadCommandHistory(files, first);
  loadCommandHistory(files, second);

  // The first writes by itself after 20 commands, the second at its end, the first again.
  std::vector<std::string> expected = {"AF"};
  for (int i = 0; i < kHistorySaveEvery; ++i) {
    const std::string command = "F" + std::to_string(7000 + i);
    rememberCommand(files, first, command);
    expected.push_back(command);
  }
  rememberCommand(files, second, "F9580");
  saveCommandHistory(files, second);
  rememberCommand(files, first, "W2");
  saveCommandHistory(files, first);
  expected.insert(expected.end(), {"F9580", "W2"});
  EXPECT_EQ(splitLines(files.files[kHistoryFile]), expected);

  // Each run still recalls its own commands only.
  EXPECT_EQ(second.commands, (std::vector<std::string>{"AF", "F9580"}));
}

}  // namespace
}  // namespace talvor::testing
