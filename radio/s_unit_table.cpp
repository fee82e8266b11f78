/*
 * Fills the S-meter table from built-in values, then lets a data file replace them row by row from
 * the top. A missing or short file leaves the remaining built-in values in force.
 */
#include "radio/s_unit_table.h"

#include "text/file_items.h"

namespace talvor {

namespace {
constexpr std::size_t kLongestLabel = 7;
}  // namespace

void loadSUnitTable(FileStore& files, SUnitTable& table) {
  // The raw values rise from row to row, which the searches in s_meter.cpp count on.
  static const SUnitTable kBuiltIn = {{{"1", 0},
                                       {"2", 1},
                                       {"3", 15},
                                       {"4", 29},
                                       {"5", 43},
                                       {"6", 50},
                                       {"7", 75},
                                       {"8", 90},
                                       {"9", 107},
                                       {"10", 130},
                                       {"20", 147},
                                       {"30", 181},
                                       {"40", 208},
                                       {"50", 219},
                                       {"60", 229}}};
  table = kBuiltIn;
  std::string text;
  if (!readDataFile(files, "SUNITS.R8A", text)) return;
  ItemReader items(text);
  for (SUnitRow& row : table) {
    if (items.atEnd()) break;
    row.label = items.readText();
    // No label can show more than the meter's width; a huge one would cost every draw.
    if (row.label.size() > kLongestLabel) row.label.resize(kLongestLabel);
    // The end is tested before each item, so a file that stops after a label changes that label
    // and keeps the row's built-in raw value.
    if (items.atEnd()) break;
    row.raw = items.readNumber();
  }
}

}  // namespace talvor
