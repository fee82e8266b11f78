// The texts a recording is known by: its file name, the title the window shows while it runs,
// the frequency read from a status report.
#pragma once

#include <optional>
#include <string>

#include "platform/sound_file.h"

namespace talvor {

// The name's letters, digits, '-' and '_', every other character turned into '_'; the blanks
// that pad a channel name are dropped first.
std::string fileNamePart(const std::string& name);

// "9580.00": kHz with two decimals.
std::string kilohertzText(double kilohertz);

// DIR/YYYYMMDD-HHMMSSZ-<kHz>kHz-<name>.<ext> for a start `utcSeconds` after 1970-01-01 UTC;
// the name and its dash left out when it has nothing to keep.
std::string recordingPath(const std::string& directory, long long utcSeconds,
                          const std::string& kilohertz, const std::string& name,
                          SoundFormat format);

// "YYYY-MM-DDTHH:MM:SSZ".
std::string isoUtcText(long long utcSeconds);

// "TALVOR - REC 9580.00 kHz 00:12:34".
std::string recordingTitle(const std::string& kilohertz, long seconds);

// The tuned frequency of a status report in kHz; none when the window is no report.
std::optional<double> reportKilohertz(const std::string& window);
// The name of the channel a status report carries, blanks and all; "" for no report.
std::string reportChannelName(const std::string& window);

}  // namespace talvor
