/*
 * Reads recorded sweep rows back into sweeps and selects them by band. readSweepRecord takes each
 * line apart from the left, validates it and either extends the sweep being gathered or begins
 * another. The band functions then work on the first and last point of each sweep, so they depend
 * on sweeps that have points in rising order. Bands are parsed from and written as kilohertz but
 * held in hertz.
 */
#include "records/sweep_file.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "radio/frequency_hz.h"
#include "text/utc_time.h"

namespace talvor {

namespace {

constexpr std::string_view kHeaderStart = "time_utc,frequency_hz,";

std::string_view nextLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// The field up to the next comma, taken off `line`.
std::string_view nextField(std::string_view& line) {
  const std::size_t comma = line.find(',');
  std::string_view field = line.substr(0, comma);
  line.remove_prefix(comma == std::string_view::npos ? line.size() : comma + 1);
  return field;
}

template <typename Number>
bool whole(std::string_view field, Number& value) {
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  return error == std::errc() && end == field.data() + field.size();
}

std::string kilohertzText(long long hertz) {
  std::string text = std::to_string(hertz / 1000);
  long long rest = hertz % 1000;
  if (rest == 0) return text;
  // Adding 1000 keeps leading zeros: 5 Hz gives 1005 and so "005", while 500 gives "500", which
  // the loop cuts to "5". `rest` is not 0 here, so the loop meets a digit to stop at.
  std::string decimals = std::to_string(1000 + rest).substr(1);
  while (decimals.back() == '0') decimals.pop_back();
  return text + "." + decimals;
}

}  // namespace

bool readSweepRecord(std::string_view text, std::vector<RecordedSweep>& sweeps, long& skipped) {
  if (!nextLine(text).starts_with(kHeaderStart)) return false;
  std::string_view lastTime;
  bool open = false;  // the last sweep may still grow
  while (!text.empty()) {
    std::string_view line = nextLine(text);
    if (line.empty()) continue;
    const std::string_view time = nextField(line);
    const std::string_view hertzField = nextField(line);
    nextField(line);  // the raw value: the level says it all
    const std::string_view levelField = nextField(line);
    long long start = 0;
    SweepPoint point;
    // The level's range is tested in negated form so that NaN, for which the comparisons are
    // false, is refused too.
    if (!parseIsoUtc(time, start) || !whole(hertzField, point.hertz) || point.hertz <= 0 ||
        point.hertz > kHighestHertz || !whole(levelField, point.level) ||
        !(point.level >= 0 && point.level <= 16)) {
      ++skipped;
      continue;
    }
    // `open` keeps the first row from joining a sweep that was already in `sweeps`, and from
    // calling back() on an empty list. A frequency that does not rise begins a new sweep even at
    // the same time: 7000, 7005, 7000 become two.
    if (!open || time != lastTime || point.hertz <= sweeps.back().points.back().hertz) {
      sweeps.push_back({start, {}});
      lastTime = time;
      open = true;
    }
    // A new sweep gets its first point at once, so none is left empty; low() and high() need at
    // least one.
    sweeps.back().points.push_back(point);
  }
  return true;
}

Band mostFrequentBand(const std::vector<RecordedSweep>& sweeps) {
  std::map<std::pair<long long, long long>, long> counts;
  for (const RecordedSweep& sweep : sweeps) ++counts[{sweep.low(), sweep.high()}];
  Band best;
  long most = 0;
  for (const auto& [band, count] : counts) {
    // The map runs from the lowest band up, so the strict comparison leaves a tie with the lower
    // one. Without sweeps the band stays 0 to 0.
    if (count > most) {
      most = count;
      best = {band.first, band.second};
    }
  }
  return best;
}

bool parseBand(std::string_view text, Band& band) {
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) return false;
  // Both ends are stored before they are checked, so `band` changes even when the result is false.
  band.low = frequencyHzOfDigits(text.substr(0, dash), true);
  band.high = frequencyHzOfDigits(text.substr(dash + 1), true);
  return band.low >= 0 && band.low < band.high;
}

std::vector<RecordedSweep> sweepsOfBand(const std::vector<RecordedSweep>& sweeps, const Band& band,
                                        bool exact) {
  std::vector<RecordedSweep> chosen;
  for (const RecordedSweep& sweep : sweeps) {
    const bool in = exact ? sweep.low() == band.low && sweep.high() == band.high
                          : sweep.low() >= band.low && sweep.high() <= band.high;
    if (in) chosen.push_back(sweep);
  }
  // Sweeps with the same start keep the order they came in.
  std::stable_sort(
      chosen.begin(), chosen.end(),
      [](const RecordedSweep& a, const RecordedSweep& b) { return a.start < b.start; });
  return chosen;
}

std::string bandText(const Band& band) {
  return kilohertzText(band.low) + "-" + kilohertzText(band.high) + " kHz";
}

}  // namespace talvor
