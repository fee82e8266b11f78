// The generic CSV of memory channels that the common radio programming tool reads and writes:
// a header row beginning with Location, then one memory a row; columns found by name.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace talvor {

// The 21 columns of the current layout, in order.
inline constexpr std::array<const char*, 21> kGenericCsvColumns = {
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};

struct CsvRow {
  int line = 0;  // where the row ends in the file, from 1
  std::vector<std::string> fields;
};

struct GenericCsv {
  std::vector<std::string> header;
  std::vector<CsvRow> rows;  // every row after the header but comment rows ("#...")
};

// Reads UTF-8 text (a BOM is dropped; CR LF or LF) with a CSV parser. False with a one-line
// reason when its first row (after comment rows) does not begin with the Location column.
bool readGenericCsv(std::string_view bytes, GenericCsv& csv, std::string& error);

// The place of the named column, -1 when the header lacks it.
int columnOf(const GenericCsv& csv, std::string_view name);

// One row as the tool writes it: fields quoted only when they must be, CR LF at the end.
std::string csvRowText(const std::vector<std::string>& fields);

}  // namespace talvor
