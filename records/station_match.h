// The broadcast stations a peak may be: those of an EiBi schedule on the air at the sweep's
// time within a few kHz of the peak.
#pragma once

#include <string>
#include <vector>

#include "files/eibi_schedule.h"
#include "files/receiver_characters.h"

namespace talvor {

// How far from a peak a broadcast's frequency may be.
inline constexpr long long kStationWindowHz = 2500;

// The moment of seconds since 1970-01-01 UTC, to the minute, as the schedule reads times.
UtcMoment scheduleMoment(long long seconds);

class StationMatcher {
 public:
  // Keeps a pointer to `schedule`, which must outlive the matcher.
  explicit StationMatcher(const EibiSchedule& schedule);

  // The broadcasts on the air at `seconds` within the window of `hertz`, best first: those
  // whose days could be read before those kept only because they could not, then the nearest
  // in frequency, then in the order of the file.
  std::vector<const Broadcast*> matches(long long seconds, long long hertz) const;

  // The best match's station ("BBC"), with the number of other stations matched after it
  // ("BBC +2"); "" when none is on the air there.
  std::string label(long long seconds, long long hertz) const;

 private:
  std::vector<const Broadcast*> byFrequency_;
  mutable ReceiverCharacters characters_;  // kept: opening a conversion costs more than a name
};

}  // namespace talvor
