// The CHANNEL DATA form: one memory channel filled in field by field on a full screen.
#pragma once

#include <string>

#include "channels/channel_record.h"
#include "state/program.h"

namespace talvor {

// Edits `channel` field by field (its values are the defaults shown; channel number,
// frequency and name start empty) and returns the confirmation, "Y" or "Q"; "N" shows the
// form again with the values just entered.
std::string CHDATA(Program& program, ChannelRecord& channel, const std::string& model);

}  // namespace talvor
