// Choosing broadcasts from an EiBi schedule: those on the air at a moment (with the listener's
// filters), and one station's broadcasts through a day; each with the name TALVOR's files get.
#pragma once

#include <string>
#include <vector>

#include "files/eibi_schedule.h"
#include "files/receiver_characters.h"

namespace talvor {

// The receiver's range, 100 kHz to 30 MHz, in tens of Hz.
inline constexpr long kReceiverLowest10Hz = 100 * 100;
inline constexpr long kReceiverHighest10Hz = 30000 * 100;

bool inReceiverRange(const Broadcast& broadcast);

// "STATION LANGUAGE>TARGET" in the receiver's characters ("R.Romania Int. E>Eu"), with the
// Days column in brackets after it when that is no day rule ("... [irr]").
std::string broadcastName(const Broadcast& broadcast, ReceiverCharacters& characters);

// "E>Eu R.Romania Int.": for a short field in a list of one station's broadcasts, where the
// language and target tell them apart.
std::string languageFirstName(const Broadcast& broadcast, ReceiverCharacters& characters);

// Text (UTF-8, as typed) found anywhere in the station's name, both in the receiver's
// characters and without regard to letter case: "radio clube do pará" finds
// "Rádio Clube do Pará".
bool stationMatches(const Broadcast& broadcast, const std::string& text,
                    ReceiverCharacters& characters);

struct OnAirFilters {
  long lowest10Hz = kReceiverLowest10Hz;  // --band, inclusive
  long highest10Hz = kReceiverHighest10Hz;
  std::vector<std::string> languages;  // exact codes, letter case matters; empty = any
  std::vector<std::string> targets;
  std::vector<std::string> countries;
  std::string station;  // part of the station's name (UTF-8), any letter case; "" = any
};

// Why broadcasts were read and left out, for the one line of the summary.
struct SelectionCounts {
  int read = 0;
  int chosen = 0;
  int malformed = 0;
  int outsideRange = 0;
  int inactive = 0;
  int filtered = 0;
  int notAtThatTime = 0;
  int notOnThatDay = 0;
  int outsideDates = 0;
  int noWindow = 0;     // start = end
  int writtenOnce = 0;  // the same frequency and name as one chosen (and window, in a day)
  int overlapping = 0;  // left out of a day's schedule: on at the same time as another
  int daysNotRead = 0;  // of those chosen: kept although their Days could not be read
};

struct ChosenBroadcast {
  const Broadcast* broadcast = nullptr;
  std::string name;
};

// The broadcasts on the air at `moment`, sorted by frequency (file order among equals).
std::vector<ChosenBroadcast> broadcastsOnAir(const EibiSchedule& schedule, const UtcMoment& moment,
                                             const OnAirFilters& filters,
                                             ReceiverCharacters& characters,
                                             SelectionCounts& counts);

// The broadcasts that pass the filters (a station's, as a rule) whose window begins on
// `date` (by their Days, Start and Stop), within the receiver's range, sorted by start time.
std::vector<ChosenBroadcast> stationDay(const EibiSchedule& schedule, const OnAirFilters& filters,
                                        const UtcDate& date, ReceiverCharacters& characters,
                                        SelectionCounts& counts);

// Of broadcasts sorted by start time, those a receiver can follow one after another through
// the day: each kept broadcast starts when or after the one before it ends, and the last one
// ends by the time the first starts the next day. The schedule takes its entries strictly in
// order and waits for the next window of each, so an entry whose window has passed while
// another ran would hold it until the next day. The others are counted as overlapping.
std::vector<ChosenBroadcast> oneAtATime(const std::vector<ChosenBroadcast>& byStart,
                                        SelectionCounts& counts);

// "read 10060 broadcasts: 412 on the air, 9648 left out (...)"; `chosenWord` says what the
// chosen are ("on the air").
std::string selectionSummary(const SelectionCounts& counts, const std::string& chosenWord);

}  // namespace talvor
