/*
 * Finds which scheduled broadcasts could be heard at a given time and frequency, and names the
 * best of them. The constructor sorts pointers into the schedule by frequency, and matches
 * searches that order for the window around the peak. It then drops what is not on the air and
 * ranks the rest. label puts the first of that ranking into a short text.
 */
#include "records/station_match.h"

#include <algorithm>
#include <cstdlib>

#include "text/utc_time.h"

namespace talvor {

namespace {

constexpr long long kDay = 86400;

long long hertzOf(const Broadcast& broadcast) {
  return static_cast<long long>(broadcast.frequency10Hz) * 10;
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

UtcMoment scheduleMoment(long long seconds) {
  // Division truncates towards zero, so times before 1970 are shifted to round down: -1 gives day
  // -1 and, below, minute 1439.
  const long long day = seconds >= 0 ? seconds / kDay : (seconds - kDay + 1) / kDay;
  UtcMoment moment;
  parseIsoDate(calendarDate(static_cast<long>(day)), moment.date);
  moment.minute = static_cast<int>((seconds - day * kDay) / 60);
  return moment;
}

StationMatcher::StationMatcher(const EibiSchedule& schedule) {
  for (const Broadcast& broadcast : schedule.broadcasts) byFrequency_.push_back(&broadcast);
  std::stable_sort(
      byFrequency_.begin(), byFrequency_.end(),
      [](const Broadcast* a, const Broadcast* b) { return a->frequency10Hz < b->frequency10Hz; });
}

std::vector<const Broadcast*> StationMatcher::matches(long long seconds, long long hertz) const {
  // The binary search relies on the constructor's sort by frequency. Both ends of the window
  // count: a peak at 7,200,000 Hz takes in 7,197,500 to 7,202,500.
  const auto from =
      std::lower_bound(byFrequency_.begin(), byFrequency_.end(), hertz - kStationWindowHz,
                       [](const Broadcast* b, long long lowest) { return hertzOf(*b) < lowest; });
  const UtcMoment moment = scheduleMoment(seconds);
  std::vector<const Broadcast*> found;
  for (auto it = from; it != byFrequency_.end() && hertzOf(**it) <= hertz + kStationWindowHz; ++it)
    if (onAirAt(**it, moment) == OnAirAnswer::OnAir) found.push_back(*it);
  std::stable_sort(found.begin(), found.end(), [hertz](const Broadcast* a, const Broadcast* b) {
    const bool aRead = a->dayRule.kind != DayRule::Kind::Unreadable;
    const bool bRead = b->dayRule.kind != DayRule::Kind::Unreadable;
    if (aRead != bRead) return aRead;
    const long long aOff = std::llabs(hertzOf(*a) - hertz), bOff = std::llabs(hertzOf(*b) - hertz);
    if (aOff != bOff) return aOff < bOff;
    return a->line < b->line;
  });
  return found;
}

std::string StationMatcher::label(long long seconds, long long hertz) const {
  const std::vector<const Broadcast*> found = matches(seconds, hertz);
  if (found.empty()) return "";
  // The same station on other sites or in other languages is still one station.
  std::vector<std::string_view> stations;
  for (const Broadcast* b : found)
    if (std::find(stations.begin(), stations.end(), b->station) == stations.end())
      stations.push_back(b->station);
  // The list follows the ranking, so its front is the best match's station. Names are compared as
  // stored and just the one shown is converted; three different stations give the first name and "
  // +2".
  std::string name = trimmed(characters_.fromLatin1OrUtf8(stations.front()));
  if (stations.size() > 1) name += " +" + std::to_string(stations.size() - 1);
  return name;
}

}  // namespace talvor
