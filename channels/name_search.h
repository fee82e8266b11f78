// GO: finds a text in the channel names of R8BACKUP.SAV and recalls that channel.
#pragma once

#include <string>
#include <vector>

#include "state/program.h"

namespace talvor {

struct NamedChannel {
  std::string channel;
  std::string name;
};

// The channel number and name of every channel line of a backup file, in file order; headers
// and lines without 13 fields are passed over. The name is everything after the twelfth
// comma, so a name that holds a comma stays whole.
std::vector<NamedChannel> namedChannels(const std::string& contents);

// `commandText` is the whole command: "GO BBC" searches for "BBC" at once, a shorter one asks.
void nameSearch(Program& program, const std::string& commandText);

// GO<name>: recalls the channel whose name contains the text.
void goCommand(Program& program);

}  // namespace talvor
