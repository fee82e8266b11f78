/*
 * Turns plain values into the texts of a recording and reads two fields out of a status report.
 * The path and the ISO text both go through the same split of a UTC second count into calendar
 * parts, so one start gives the same moment in both. The frequency arrives in them as text already
 * formatted, and the name is cleaned on the way into the path. Nothing here keeps state or touches
 * a file.
 */
#include "record/recording_names.h"

#include <cctype>
#include <cstdio>
#include <ctime>

#include "radio/frequency_hz.h"
#include "radio/status_report.h"
#include "text/text_helpers.h"

namespace talvor {

// Works byte by byte and keeps the length after trimming, so "RADIO 1/A" becomes "RADIO_1_A".
std::string fileNamePart(const std::string& name) {
  std::string part = trimBlanks(name);
  for (char& c : part) {
    const bool kept = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    // Letters beyond ASCII are bytes here, not letters.
    if (!kept || static_cast<unsigned char>(c) >= 0x80) c = '_';
  }
  return part;
}

std::string kilohertzText(double kilohertz) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", kilohertz);
  return text;
}

namespace {

std::tm utcParts(long long utcSeconds) {
  const std::time_t t = static_cast<std::time_t>(utcSeconds);
  std::tm parts{};
  // gmtime_r fills the struct given to it, where gmtime would return one shared by the whole
  // process.
  gmtime_r(&t, &parts);
  return parts;
}

}  // namespace

std::string recordingPath(const std::string& directory, long long utcSeconds,
                          const std::string& kilohertz, const std::string& name,
                          SoundFormat format) {
  const std::tm t = utcParts(utcSeconds);
  char start[80];
  // Zero padding and the order from year down to second let the names sort by start time.
  std::snprintf(start, sizeof start, "%04d%02d%02d-%02d%02d%02dZ", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  std::string path = directory + "/" + start + "-" + kilohertz + "kHz";
  const std::string part = fileNamePart(name);
  if (!part.empty()) path += "-" + part;
  return path + soundExtension(format);
}

std::string isoUtcText(long long utcSeconds) {
  const std::tm t = utcParts(utcSeconds);
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

std::string recordingTitle(const std::string& kilohertz, long seconds) {
  char text[64];
  // Hours are not wrapped at a day: 3725 seconds show as 01:02:05, and 360000 as 100:00:00.
  std::snprintf(text, sizeof text, "TALVOR - REC %s kHz %02ld:%02ld:%02ld", kilohertz.c_str(),
                seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

std::optional<double> reportKilohertz(const std::string& window) {
  if (!isValidReport(window)) return std::nullopt;
  const long long hertz = reportedFrequencyHz(window);
  // A negative frequency means none could be read, which the caller sees the same way as no
  // report.
  if (hertz < 0) return std::nullopt;
  return static_cast<double>(hertz) / 1000;
}

std::string reportChannelName(const std::string& window) {
  return isValidReport(window) ? reportCharacters(window, 26, 7) : "";
}

}  // namespace talvor
