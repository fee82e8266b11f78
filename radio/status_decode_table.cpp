/*
 * Copies a constant table of sixteen rows into the caller's table, keyed by the consecutive
 * characters "0" to "?". Its readers pick cells by column number, so the column order is fixed:
 * "4" at report position 6 gives the blanker "N  " and the AGC "OFF", while the same "4" at
 * position 7 gives the gain "ATTN". The words "SYNC" and "NOTCH" are compared exactly when a
 * report is decoded, so they must keep their spelling and carry no added blanks.
 */
#include "radio/status_decode_table.h"

namespace talvor {

void loadStatusDecodeTable(StatusDecodeTable& table) {
  // Column 1 is the digit; then blanker, AGC, gain, notch, antenna, bandwidth, VFO, sync,
  // scan and units as the digit stands for them at its place in the report.
  static const StatusDecodeTable kTable = {{
      {"0", "OFF", "OFF", "    ", "     ", "1  ", "0.5", "B", "    ", "    ", "K"},
      {"1", "   ", "   ", "    ", "     ", "1  ", "1.8", "B", "    ", "    ", "M"},
      {"2", "OFF", "F  ", "    ", "NOTCH", "1  ", "2.3", "B", "    ", "SCAN", "K"},
      {"3", "OFF", "S  ", "    ", "NOTCH", "   ", "4.0", "B", "    ", "SCAN", "M"},
      {"4", "N  ", "OFF", "ATTN", "     ", "VHF", "6.0", "B", "SYNC", "    ", "K"},
      {"5", "   ", "   ", "ATTN", "     ", "VHF", "   ", "B", "SYNC", "    ", "M"},
      {"6", "N  ", "F  ", "ATTN", "NOTCH", "VHF", "   ", "B", "SYNC", "SCAN", "K"},
      {"7", "N  ", "S  ", "ATTN", "NOTCH", "   ", "   ", "B", "SYNC", "SCAN", "M"},
      {"8", "   ", "   ", "PRE ", "     ", "2  ", "0.5", "A", "    ", "    ", "K"},
      {"9", "   ", "   ", "PRE ", "     ", "2  ", "1.8", "A", "    ", "    ", "M"},
      {":", "   ", "   ", "PRE ", "NOTCH", "2  ", "2.3", "A", "    ", "SCAN", "K"},
      {";", "   ", "   ", "PRE ", "NOTCH", "   ", "4.0", "A", "    ", "SCAN", "M"},
      {"<", "W  ", "OFF", "    ", "     ", "   ", "6.0", "A", "SYNC", "    ", "K"},
      {"=", "   ", "   ", "    ", "     ", "   ", "   ", "A", "SYNC", "    ", "M"},
      {">", "W  ", "F  ", "    ", "     ", "   ", "   ", "A", "SYNC", "SCAN", "K"},
      {"?", "W  ", "S  ", "    ", "     ", "   ", "   ", "A", "SYNC", "SCAN", "M"},
  }};
  // Replaces the whole table, whatever it held before.
  table = kTable;
}

}  // namespace talvor
