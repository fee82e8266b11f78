/*
 * Picks broadcasts from a schedule already read, either those on the air at one moment or those of
 * a whole day, and counts why the others were left out. Both ways send the rows through a
 * Selection: range and filters first, then their own time and date tests, then the check for a
 * broadcast already chosen, and a sort at the end. oneAtATime can thin a list sorted by start
 * until nothing overlaps. The steps share one SelectionCounts, which selectionSummary puts into
 * words.
 */
#include "files/broadcast_selection.h"

#include <algorithm>
#include <unordered_set>

#include "text/text_helpers.h"

namespace talvor {

namespace {

// An empty list sets no limit; otherwise the code must equal an entry exactly, case included.
bool listed(const std::vector<std::string>& codes, std::string_view code) {
  return codes.empty() || std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool passesFilters(const Broadcast& b, const OnAirFilters& f, ReceiverCharacters& characters) {
  return b.frequency10Hz >= f.lowest10Hz && b.frequency10Hz <= f.highest10Hz &&
         listed(f.languages, b.language) && listed(f.targets, b.target) &&
         listed(f.countries, b.country) && stationMatches(b, f.station, characters);
}

// The same broadcast from another site: the same frequency and name, and (when the windows
// count, as in a day's schedule) the same window. Of what is on the air at one moment, the
// window tells nothing more: a station's winter and summer rows on one frequency are alike.
class SeenBroadcasts {
 public:
  explicit SeenBroadcasts(bool windowsCount) : windowsCount_(windowsCount) {}

  bool firstTime(const Broadcast& b, const std::string& name) {
    // 9580 kHz is 958000 in units of 10 Hz, so the key begins "958000 " and the name follows; a
    // day's schedule adds the start and end minutes.
    std::string key = std::to_string(b.frequency10Hz) + ' ' + name;
    if (windowsCount_)
      key += ' ' + std::to_string(b.startMinute) + ' ' + std::to_string(b.endMinute);
    // insert reports whether the key was new, so asking also records the broadcast: a second call
    // with the same one answers false.
    return seen_.insert(std::move(key)).second;
  }

 private:
  bool windowsCount_;
  std::unordered_set<std::string> seen_;
};

void addPart(std::string& text, int count, const char* what) {
  // A reason that left nothing out is not mentioned.
  if (count == 0) return;
  if (!text.empty()) text += ", ";
  text += std::to_string(count) + " " + what;
}

}  // namespace

bool inReceiverRange(const Broadcast& b) {
  return b.frequency10Hz >= kReceiverLowest10Hz && b.frequency10Hz <= kReceiverHighest10Hz;
}

std::string broadcastName(const Broadcast& b, ReceiverCharacters& characters) {
  std::string name = trimBlanks(characters.fromLatin1OrUtf8(b.station));
  std::string tail(b.language);
  // Language "E" with target "Eu" gives "E>Eu"; without a target the language stands alone.
  if (!b.target.empty()) (tail += '>') += b.target;
  tail = trimBlanks(characters.fromLatin1OrUtf8(tail));
  if (!tail.empty()) name += " " + tail;
  // The days are shown as the schedule has them. Being part of the name, they also enter the key
  // of SeenBroadcasts, so rows that differ only in unreadable days are both kept.
  if (b.dayRule.kind == DayRule::Kind::Unreadable)
    name += " [" + trimBlanks(characters.fromLatin1OrUtf8(b.days)) + "]";
  return name;
}

std::string languageFirstName(const Broadcast& b, ReceiverCharacters& characters) {
  std::string name(b.language);
  if (!b.target.empty()) (name += '>') += b.target;
  name = trimBlanks(characters.fromLatin1OrUtf8(name));
  const std::string station = trimBlanks(characters.fromLatin1OrUtf8(b.station));
  return name.empty() ? station : name + " " + station;
}

// Finds `text` anywhere in the station's name, ignoring case. Both sides are first turned into the
// receiver's characters, since the station may be Latin-1 or UTF-8 while the text is UTF-8.
bool stationMatches(const Broadcast& b, const std::string& text, ReceiverCharacters& characters) {
  if (text.empty()) return true;
  return upperCased(characters.fromLatin1OrUtf8(b.station))
             .find(upperCased(characters.fromUtf8(text))) != std::string::npos;
}

namespace {

// One pass over a schedule: its counts, and the broadcasts chosen, each once.
class Selection {
 public:
  Selection(const EibiSchedule& schedule, bool windowsCount, SelectionCounts& counts)
      : seen_(windowsCount), counts_(counts) {
    // `counts_` is the caller's own object, so whatever an earlier selection left there is cleared
    // before counting starts.
    counts_ = SelectionCounts{};
    counts_.read = schedule.rowsRead;
    counts_.malformed = schedule.malformedRows;
  }

  // False (and counted) for a broadcast outside the receiver's range or the filters.
  bool admits(const Broadcast& b, const OnAirFilters& filters, ReceiverCharacters& characters) {
    // A row that fails both tests is counted once, as outside the range.
    if (!inReceiverRange(b)) {
      ++counts_.outsideRange;
      return false;
    }
    if (!passesFilters(b, filters, characters)) {
      ++counts_.filtered;
      return false;
    }
    return true;
  }

  // Chooses `b` unless the same broadcast from another site was chosen already.
  void choose(const Broadcast& b, ReceiverCharacters& characters) {
    std::string name = broadcastName(b, characters);
    if (!seen_.firstTime(b, name)) {
      ++counts_.writtenOnce;
      return;
    }
    if (b.dayRule.kind == DayRule::Kind::Unreadable) ++counts_.daysNotRead;
    // Holds a pointer into the schedule, not a copy: the schedule must outlive the result and stay
    // unchanged while it is used.
    chosen_.push_back({&b, std::move(name)});
  }

  // The broadcasts chosen, in a stable sort by `before`.
  template <class Before>
  std::vector<ChosenBroadcast> sorted(Before before) {
    // Stable, so broadcasts that compare equal stay in the schedule's order.
    std::stable_sort(chosen_.begin(), chosen_.end(), before);
    counts_.chosen = static_cast<int>(chosen_.size());
    // Empties the member, so a Selection gives its result once.
    return std::move(chosen_);
  }

 private:
  SeenBroadcasts seen_;
  SelectionCounts& counts_;
  std::vector<ChosenBroadcast> chosen_;
};

}  // namespace

std::vector<ChosenBroadcast> broadcastsOnAir(const EibiSchedule& schedule, const UtcMoment& moment,
                                             const OnAirFilters& filters,
                                             ReceiverCharacters& characters,
                                             SelectionCounts& counts) {
  Selection selection(schedule, false, counts);
  for (const Broadcast& b : schedule.broadcasts) {
    if (!selection.admits(b, filters, characters)) continue;
    // In these cases `continue` goes on to the next broadcast of the loop; only OnAir breaks out
    // of the switch and reaches choose.
    switch (onAirAt(b, moment)) {
      case OnAirAnswer::Inactive:
        ++counts.inactive;
        continue;
      case OnAirAnswer::NotAtThatTime:
        // Equal start and end minutes mean a row without a time window, which is counted apart
        // from one that is merely off the air.
        ++(b.startMinute == b.endMinute ? counts.noWindow : counts.notAtThatTime);
        continue;
      case OnAirAnswer::NotOnThatDay:
        ++counts.notOnThatDay;
        continue;
      case OnAirAnswer::OutsideItsDates:
        ++counts.outsideDates;
        continue;
      case OnAirAnswer::OnAir:
        break;
    }
    selection.choose(b, characters);
  }
  return selection.sorted([](const auto& x, const auto& y) {
    return x.broadcast->frequency10Hz < y.broadcast->frequency10Hz;
  });
}

std::vector<ChosenBroadcast> stationDay(const EibiSchedule& schedule, const OnAirFilters& filters,
                                        const UtcDate& date, ReceiverCharacters& characters,
                                        SelectionCounts& counts) {
  Selection selection(schedule, true, counts);
  for (const Broadcast& b : schedule.broadcasts) {
    if (!selection.admits(b, filters, characters)) continue;
    // Each row is counted under the first test it fails, so the order of these branches decides
    // which reason the summary gives.
    if (b.persistence == '8') {
      ++counts.inactive;
    } else if (b.startMinute == b.endMinute) {
      ++counts.noWindow;
    } else if (!dayRuleHolds(b.dayRule, date)) {
      ++counts.notOnThatDay;
    } else if (!withinDates(b, date)) {
      ++counts.outsideDates;
    } else {
      selection.choose(b, characters);
    }
  }
  // By start time, as oneAtATime needs it, then by frequency.
  return selection.sorted([](const auto& x, const auto& y) {
    if (x.broadcast->startMinute != y.broadcast->startMinute)
      return x.broadcast->startMinute < y.broadcast->startMinute;
    return x.broadcast->frequency10Hz < y.broadcast->frequency10Hz;
  });
}

// Needs its input sorted by start. The earlier broadcast wins: of 0600-0800, 0700-0900 and
// 0800-1000 the second is dropped, as 420 is less than 480, and the third is kept, since a start
// equal to the last end is no overlap.
std::vector<ChosenBroadcast> oneAtATime(const std::vector<ChosenBroadcast>& byStart,
                                        SelectionCounts& counts) {
  constexpr int kDay = 24 * 60;
  std::vector<ChosenBroadcast> kept;
  int freeFrom = 0;
  int dayEnd = kDay;  // the first kept start, the next day
  for (const ChosenBroadcast& c : byStart) {
    const Broadcast& b = *c.broadcast;
    // The list repeats daily, so the last broadcast must end before the first begins again. With a
    // first start of 0600 (360) dayEnd is 1800; 2300-0700 ends at 420 + 1440 = 1860 and is
    // dropped.
    if (kept.empty()) dayEnd = b.startMinute + kDay;
    const int end = b.crossesMidnight() ? b.endMinute + kDay : b.endMinute;
    if (b.startMinute < freeFrom || end > dayEnd) {
      ++counts.overlapping;
      // choose had counted it among the broadcasts kept with unreadable days, so that count is
      // taken back.
      if (c.broadcast->dayRule.kind == DayRule::Kind::Unreadable) --counts.daysNotRead;
      continue;
    }
    kept.push_back(c);
    freeFrom = end;
  }
  // Replaces the total set by the sort, so the summary counts the overlapping ones as left out.
  counts.chosen = static_cast<int>(kept.size());
  return kept;
}

std::string selectionSummary(const SelectionCounts& c, const std::string& chosenWord) {
  std::string reasons;
  addPart(reasons, c.malformed, "malformed rows");
  addPart(reasons, c.outsideRange, "outside 0.1-30 MHz");
  addPart(reasons, c.inactive, "inactive");
  addPart(reasons, c.filtered, "not matching the filters");
  addPart(reasons, c.noWindow, "without a time window");
  addPart(reasons, c.notAtThatTime, "not at that time");
  addPart(reasons, c.notOnThatDay, "not on that day");
  addPart(reasons, c.outsideDates, "outside their start and stop dates");
  addPart(reasons, c.overlapping, "on at the same time as another");
  addPart(reasons, c.writtenOnce, "written once (the same broadcast again)");
  // Taken from the two totals, not summed from the reasons: 10 read and 3 chosen give "7 left
  // out".
  const int leftOut = c.read - c.chosen;
  std::string line = "read " + std::to_string(c.read) + " broadcasts: " + std::to_string(c.chosen) +
                     " " + chosenWord;
  if (c.daysNotRead > 0)
    line += " (" + std::to_string(c.daysNotRead) + " of them with days it cannot read, marked)";
  line += ", " + std::to_string(leftOut) + " left out";
  if (!reasons.empty()) line += " (" + reasons + ")";
  return line;
}

}  // namespace talvor
