// The command loop's own state.
#pragma once

#include <string>

namespace talvor {

struct LoopState {
  std::string commandText;
  std::string radioCode;
  std::string replyText;
  int helpPage = 0;  // 0 before the first drawing, shown as page 1
  bool helpRedraw = true;
  bool pagingEnabled = false;
  bool wakeUpDone = false;
  // Reset at the top of every pass; set by the memory and scan commands while one runs.
  std::string backupFlag = "NO";
  int channelFormFlag = 0;
  double scanSettle = 0;
};

}  // namespace talvor
