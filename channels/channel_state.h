// Memory-channel state that outlives one command.
#pragma once

#include <string>

namespace talvor {

struct ChannelState {
  // The working channel's fields that are not receiver settings; kept for the whole run.
  std::string memoryLock;
  std::string frequencyText;
  std::string nameText;
  // The text the last GO searched for.
  std::string lastSearchText;
  // Where the channel-file sort shows "WORKING" next (columns 12 to 17 in turn).
  int workingColumn = 12;
};

}  // namespace talvor
