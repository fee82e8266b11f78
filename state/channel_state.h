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
};

}  // namespace talvor
