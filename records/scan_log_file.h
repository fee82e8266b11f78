// The scan log read back: the rows of scanlog-YYYYMMDD.csv.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvor {

struct LoggedDwell {
  long long start = 0;  // seconds since 1970-01-01, UTC
  std::string scan;
  long long hertz = 0;
  std::string name;
  std::string mode;
  float level = -1;  // -1 when the dwell took no reading
  double seconds = 0;
};

// Appends the rows of one file's text; rows that cannot be read are skipped and counted.
// False when its first line is not the scan log's header.
bool readScanLog(std::string_view text, std::vector<LoggedDwell>& dwells, long& skipped);

// The fields of one csv line: commas separate, double quotes enclose (doubled inside).
std::vector<std::string> csvFields(std::string_view line);

}  // namespace talvor
