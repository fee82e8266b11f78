// An EiBi schedule as talvor-files reads it: every row, the on-air rules at a few moments,
// the names written for TALVOR (printable ASCII without a comma, or the fuzzer stops), the
// on-air list and a station's day.
#include <cstdlib>
#include <string>

#include "files/broadcast_selection.h"
#include "files/eibi_schedule.h"
#include "tests/fuzz/fuzz_program.h"

namespace {

void checkName(const std::string& name) {
  for (char c : name)
    if (c < 32 || c > 126 || c == ',') std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvor;
  const std::string bytes = fuzzing::asText(data, size);
  EibiSchedule schedule;
  std::string error;
  if (!readEibiSchedule(bytes, schedule, error)) return 0;
  ReceiverCharacters characters;
  const UtcMoment moments[] = {
      {{2026, 1, 5}, 0}, {{2025, 12, 24}, 23 * 60 + 30}, {{2024, 2, 29}, 719}};
  int named = 0;
  for (const Broadcast& b : schedule.broadcasts) {
    for (const UtcMoment& m : moments) onAirAt(b, m);
    if (named++ < 200) checkName(broadcastName(b, characters));
  }
  SelectionCounts counts;
  OnAirFilters filters;
  for (const ChosenBroadcast& c :
       broadcastsOnAir(schedule, moments[0], filters, characters, counts))
    checkName(c.name);
  filters.station = "a";
  oneAtATime(stationDay(schedule, filters, moments[1].date, characters, counts), counts);
  if (counts.chosen > counts.read) std::abort();
  return 0;
}
