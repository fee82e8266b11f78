/*
 * Lays out schedule entries as fixed-width text and prints them with the key line below the status
 * display. PRTSCHD fetches up to three neighbouring entries from the work file through GETREC on
 * each call and prints two rows for each, so the work file must be built first.
 */
#include "clock/schedule_screen.h"

#include "clock/schedule_file.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

constexpr char kUpArrow = 24;
constexpr char kDownArrow = 25;
constexpr int kTimesColumn = 12;

// The width must be at least 2, since width - 2 is unsigned and would wrap.
std::string field(const std::string& text, std::size_t width) {
  return formatMask("\\" + std::string(width - 2, ' ') + "\\", text);
}

std::string rightAligned(const std::string& text, std::size_t width) {
  if (text.size() >= width) return text.substr(0, width);
  return std::string(width - text.size(), ' ') + text;
}

// "0930LTO" gives "0930 LOCAL". The UTC marker is padded to the six characters of " LOCAL" so that
// what follows stays in line.
std::string timeMarkers(const std::string& timeField) {
  std::string text = timeDigits(timeField);
  if (contains(timeField, "L")) text += " LOCAL";
  if (contains(timeField, "U")) text += " UTC  ";
  return text;
}

}  // namespace

void SCHDCMDS(Program& program, const std::string& fileName) {
  // The fixed 12-character name puts <spacebar> 48 characters in, at column 58, which
  // kSpacebarHintColumn has to match.
  program.console.printAt(20, 10,
                          "FILE: " + field(fileName, 12) + "  <E> EXIT  <" + kUpArrow + "> UP  <" +
                              kDownArrow + "> DOWN  <spacebar> ON/OFF");
}

std::string scheduleSettingText(const ScheduleRecord& record) {
  const ChannelRecord& s = record.setting;
  return " " + s.units + ", " + field(s.syncState, 3) + ",    " + field(s.memoryLock, 3) + ",   " +
         field(s.noiseBlanker, 3) + "," + field(s.agc, 3) + "," + field(s.gain, 4) + ",  " +
         field(s.notchState, 3) + "," + field(s.antenna, 3) + "," + field(s.mode, 4) + "," +
         rightAligned(s.frequencyText, 9) + "," + field(s.nameText, 10);
}

// Absent actions become blanks of equal length. With four digits and one marker in both fields the
// row has 68 characters, within the 69 left from column 12; a second marker adds 6.
std::string scheduleTimesText(const ScheduleRecord& record) {
  const std::string& start = record.startField;
  const std::string& end = record.endField;
  std::string text = "START: " + timeMarkers(start);
  text += contains(start, "TO") ? " TAPE ON" : std::string(8, ' ');
  text += "       END: " + timeMarkers(end);
  text += contains(end, "TF") ? " TAPE OFF " : std::string(10, ' ');
  text += contains(end, "RF") ? " RADIO OFF " : std::string(11, ' ');
  // A field marked both local and UTC would run onto the next row.
  return text.substr(0, 80 - kTimesColumn + 1);
}

void PRTSCHD(Program& program, const std::string& model, int current, int count) {
  Console& console = program.console;
  for (int row = 23; row <= 28; ++row) console.blankRow(row);
  console.printAt(22, 10, kScheduleHeading);
  for (int k = -1; k <= 1; ++k) {
    const int entry = current + k;
    // The list does not wrap here: at entry 1 the slot above stays blank, as cleared at the start.
    if (entry < 1 || entry > count) continue;
    ScheduleRecord record;
    GETREC(program.machine.files, model, entry, record);
    const int row = 25 + 2 * k;
    if (k == 0) console.printAt(row, 1, field("   NEXT>", 9));
    console.printAt(row, 10, scheduleSettingText(record));
    if (k == 0) console.printAt(row + 1, 1, field("   NEXT>", 9));
    console.printAt(row + 1, kTimesColumn, scheduleTimesText(record));
  }
}

}  // namespace talvor
