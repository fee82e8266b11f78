/*
 * Turns the text of a scan log into dwell records. readScanLog cuts the text into lines, checks
 * the first against the header, splits each later one with csvFields and converts the fields it
 * keeps. A row is either appended whole or counted as skipped.
 */
#include "records/scan_log_file.h"

#include <charconv>

#include "records/sweep_file.h"
#include "text/utc_time.h"

namespace talvor {

namespace {

constexpr std::string_view kHeaderStart = "time_utc,scan,frequency_hz,";
constexpr std::size_t kFields = 8;
// Levels are kept on the S-meter's scale, as in the sweep record: from 0 up to 16.
constexpr float kMostLevel = 16;

// from_chars must use up the whole field: "12a" stops early and fails, and an empty field fails
// too.
template <typename Number>
bool parsed(const std::string& field, Number& value) {
  const char* end = field.data() + field.size();
  const auto result = std::from_chars(field.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

std::vector<std::string> csvFields(std::string_view line) {
  // One field exists from the start, so an empty line gives one empty field and a trailing comma
  // adds an empty last one.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c != '"') {
        fields.back() += c;
      } else if (i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

bool readScanLog(std::string_view text, std::vector<LoggedDwell>& dwells, long& skipped) {
  bool first = true;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a newline `end` is npos, and npos + 1 would wrap to 0: nothing would be removed and
    // the loop would not end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      if (!line.starts_with(kHeaderStart)) return false;
      first = false;
      continue;
    }
    if (line.empty()) continue;
    const std::vector<std::string> f = csvFields(line);
    LoggedDwell dwell;
    // The comparisons also reject a level or duration read as NaN, for which each of them is
    // false.
    const bool ok = f.size() == kFields && parseIsoUtc(f[0], dwell.start) &&
                    parsed(f[2], dwell.hertz) && dwell.hertz > 0 && dwell.hertz <= kHighestHertz &&
                    (f[5].empty() || (parsed(f[5], dwell.level) && dwell.level >= 0 &&
                                      dwell.level <= kMostLevel)) &&
                    parsed(f[7], dwell.seconds) && dwell.seconds >= 0 && dwell.seconds < 1e7;
    if (!ok) {
      ++skipped;
      continue;
    }
    dwell.scan = f[1];
    dwell.name = f[3];
    dwell.mode = f[4];
    if (f[5].empty()) dwell.level = -1;
    dwells.push_back(dwell);
  }
  // `first` is still set when the text was empty, which therefore gives false.
  return !first;
}

}  // namespace talvor
