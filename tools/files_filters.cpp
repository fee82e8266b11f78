/*
 * Turns the text of the filter options into filter values and loads the schedule they apply to.
 * The rows added here store plain text in FilterOptions during parsing, and readFilters interprets
 * it afterwards, so it must run once the command line has been read. Of the filters only the band
 * can be refused; the lists and the station text are taken as typed.
 */
#include "tools/files_filters.h"

#include <utility>

#include "tools/files_command.h"

namespace talvor::files {

namespace {

// Empty pieces are dropped: "E,,Vn," gives E and Vn, and an empty text gives an empty list.
std::vector<std::string> codeList(const std::string& text) {
  std::vector<std::string> codes;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    const std::string code =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!code.empty()) codes.push_back(code);
    if (comma == std::string::npos) return codes;
    start = comma + 1;
  }
}

// "5900-6200" (kHz, decimals allowed) as tens of Hz.
bool readBand(const std::string& text, long& lowest, long& highest) {
  const std::size_t dash = text.find('-');
  if (dash == std::string::npos) return false;
  // "5900-6200" gives 590000 and 620000. Equal ends are allowed, reversed ones are not. `lowest`
  // may already be changed when this returns false.
  return parseKhz(std::string_view(text).substr(0, dash), lowest) &&
         parseKhz(std::string_view(text).substr(dash + 1), highest) && lowest <= highest;
}

}  // namespace

// Each row keeps a reference into `o`, so `o` must stay alive until the options have been parsed.
void addFilterRows(std::vector<OptionRow>& rows, FilterOptions& o, const std::string& stationHelp) {
  rows.push_back({"--band", "LOW-HIGH", "only frequencies from LOW to HIGH kHz", storeIn(o.band)});
  rows.push_back({"--language", "CODES",
                  "only these languages, comma-separated, letter case kept (E,Vn)",
                  storeIn(o.languages)});
  rows.push_back({"--target", "CODES", "only these target areas, comma-separated (Eu,NAm)",
                  storeIn(o.targets)});
  rows.push_back({"--country", "CODES", "only stations of these countries, comma-separated (ROU)",
                  storeIn(o.countries)});
  rows.push_back({"--station", "TEXT", stationHelp, storeIn(o.station)});
}

bool readFilters(const FilterOptions& o, OnAirFilters& filters, std::string& error) {
  // Without --band the limits keep the values that `filters` came with.
  if (!o.band.empty() && !readBand(o.band, filters.lowest10Hz, filters.highest10Hz)) {
    error = "--band takes LOW-HIGH in kHz (5900-6200), not " + o.band;
    return false;
  }
  filters.languages = codeList(o.languages);
  filters.targets = codeList(o.targets);
  filters.countries = codeList(o.countries);
  filters.station = o.station;
  return true;
}

bool readSchedule(const Call& call, const std::string& path, EibiSchedule& schedule) {
  std::string bytes;
  if (!readInput(call, path, bytes)) return false;
  std::string error;
  // `bytes` is given up here and must not be used afterwards; the complaint below needs only the
  // path and the reason.
  if (readEibiSchedule(std::move(bytes), schedule, error)) return true;
  fail(call, path + " is no EiBi schedule: " + error);
  return false;
}

bool readFiltersAndSchedule(const Call& call, const FilterOptions& options, const std::string& path,
                            OnAirFilters& filters, EibiSchedule& schedule) {
  std::string error;
  // Filters go first, so a bad --band is told without reading the schedule. readFilters only hands
  // back its reason, so the complaint is made here, while readSchedule makes its own.
  if (!readFilters(options, filters, error)) {
    fail(call, error);
    return false;
  }
  return readSchedule(call, path, schedule);
}

}  // namespace talvor::files
