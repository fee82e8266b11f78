// The CHANNEL DATA form: one memory channel filled in field by field on a full screen.
#pragma once

#include <string>

#include "channels/channel_record.h"
#include "core/program.h"

namespace talvor {

// Edits `channel` (its values are the defaults shown; channel number, frequency and name
// start empty) and returns the confirmation: "Y", "N" never (it shows the form again) or "Q".
std::string CHDATA(Program& program, ChannelRecord& channel, const std::string& model);

}  // namespace talvor
