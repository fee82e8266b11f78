// What the program-driven scans show of the channel or frequency they tune to.
#pragma once

#include <string>

#include "channels/channel_record.h"
#include "state/program.h"

namespace talvor {

// Blanks the clock area: the first 10 columns of rows 15 and 16.
void BLKTIM(Program& program);

// Builds the tuning command "F" + frequency in `commandText` from `frequencyText` (in
// `units`), cut to 10 Hz, and shows the frequency and the name. `frequencyText` comes back
// with its decimals filled with zeros. Unless `commandText` is "DONTSCAN" on entry, "SCAN" is
// shown too.
void FRQFROUT(Program& program, std::string& frequencyText, const std::string& units,
              const std::string& nameText, std::string& commandText);

// Shows a record's settings, its frequency (MHz text, shown in `units`) and its name on the
// status display without asking the receiver; with `scanFlag` 1 also "SCAN".
void SCRNR8(Program& program, int scanFlag, const ChannelRecord& record,
            const std::string& frequencyText, const std::string& units,
            const std::string& nameText);

}  // namespace talvor
