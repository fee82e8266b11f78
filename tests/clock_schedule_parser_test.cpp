// Lines of a schedule file into work-file records, and the records read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clock/schedule_file.h"
#include "clock/schedule_record.h"
#include "clock/schedule_screen.h"

namespace talvor {
namespace {

// A valid entry has 15 fields, so 14 commas. No field here contains a comma of its own, which lets
// withField find fields by counting commas.
const std::string kLine = "1,M,OFF,OFF,OFF,S,OFF,OFF,1,AM,6.0,9.58,\"RADIO A\",2300TO,0100TFRF";
// The same entry in fixed columns, with no separators. The field widths are 3, 1, 3, 3, 3, 3, 4,
// 3, 3, 4, 3, 9, 10, 7 and 9, which add up to 68. The offsets used in the tests below are running
// sums of these, so the name starts at 42, the start field at 52 and the end field at 59.
const std::string kRecord = " 1 MOFFOFFOFFS  OFF OFF1  AM  6.0  9.58000RADIO A   2300TO 0100TFRF ";

// The line with field `k` (from 1) replaced.
std::string withField(int k, const std::string& text) {
  std::string line = kLine;
  std::size_t begin = 0;
  for (int i = 1; i < k; ++i) begin = line.find(',', begin) + 1;
  // The last field has no comma after it, so it runs to the end of the line.
  const std::size_t end = k == 15 ? line.size() : line.find(',', begin);
  return line.replace(begin, end - begin, text);
}

// The work-file record of a line, "" when the line is skipped.
std::string recordOf(const std::string& line) {
  ScheduleRecord record;
  // An empty result can't be confused with a record, because a record has a fixed size above zero.
  return PARSER3(line, record) == kScheduleLineCommas ? workRecordBytes(record) : "";
}

TEST(PARSER3, LineBecomesOneRecordOf68Bytes) {
  ASSERT_EQ(kRecord.size(), kScheduleRecordSize);
  EXPECT_EQ(recordOf(kLine), kRecord);
  EXPECT_EQ(fromWorkRecordBytes(kRecord), fromWorkRecordBytes(recordOf(kLine)));
}

// Some of these have the right number of commas and are refused for their content: an empty
// required field, or CH in the channel field in either case. Fields 1 and 15 may be empty, as the
// next test shows.
TEST(PARSER3, SkipsMalformedLines) {
  const std::vector<std::string> skipped = {
      "",
      kLine.substr(0, kLine.rfind(',')),  // 13 commas
      kLine + ",",                        // 15 commas
      kLine + ",MORE",
      withField(3, ""),
      withField(11, ""),
      withField(14, ""),
      withField(2, ""),
      withField(1, "CH"),  // the heading of a backup file
      withField(1, "ch"),
      "CH,HZ,SYNC,MEMLOCK,NBLANK,AGC,GAIN,NOTCH,ANT,MODE,BW,FREQMHZ,NAME,START,END",
      ",,,,,,,,,,,,,,",
  };
  for (const std::string& line : skipped) EXPECT_EQ(recordOf(line), "") << line;
}

// Each case changes one field of a valid line and compares only that field's columns, so a result
// depends on a single rule. An empty stored text means that the whole line must be refused.
TEST(PARSER3, NormalisesEachField) {
  struct Case {
    int field;
    const char* text;
    std::size_t offset;  // where the field lies in the record
    const char* stored;
  };
  const std::vector<Case> cases = {
      {1, "", 0, " 0 "},  // an empty channel is allowed
      {1, "123", 0, "123"},
      {1, "1234", 0, "234"},
      {2, " k", 3, "K"},
      {2, "MK", 3, "M"},  // the first keyword of the list wins
      {2, "x", 3, "X"},
      {3, " on ", 4, "ON "},
      {5, "narrow", 10, "N  "},
      {5, "wide", 10, "W  "},
      {6, "off", 13, "OFF"},
      {6, "fast", 13, "F  "},
      {6, "slow", 13, "S  "},
      {7, "preamp", 16, "PRE "},
      {7, "ATTENUATOR", 16, "ATTE"},  // no keyword: as typed, cut to the width
      {9, "vhf", 23, "VHF"},
      {10, "usb/lsb", 26, "LSB "},
      {10, "rtty", 26, "RTTY"},
      {11, "2.3kHz", 30, "2.3"},
      {11, "wide", 30, "wid"},  // not upper-cased
      {12, "9.58", 33, "  9.58000"},
      {12, "14.2", 33, " 14.20000"},
      {12, "7.1950", 33, "  7.19500"},
      {12, "9.580004", 33, "  9.58000"},  // to 10 Hz
      {13, "\"BBC \"WS\"", 42, "BBC \"WS   "},
      {13, "A,B", 42, ""},  // a quoted comma still separates
      {14, "0930L TO", 52, "0930L T"},
      {15, "1030 L TF RF", 59, "1030 L TF"},
      {15, "", 59, "         "},
  };
  for (const Case& c : cases) {
    const std::string record = recordOf(withField(c.field, c.text));
    if (std::string(c.stored).empty()) {
      EXPECT_EQ(record, "") << c.text;
      continue;
    }
    ASSERT_EQ(record.size(), kScheduleRecordSize) << c.text;
    EXPECT_EQ(record.substr(c.offset, std::string(c.stored).size()), c.stored) << c.text;
  }
}

// "0930L TO" has eight characters and the field holds seven, so the O is lost and the remaining T
// no longer switches the tape on. Without the blank, "0930LTO" fits exactly and TAPE ON appears.
TEST(PARSER3, StartFieldCutToSevenLosesItsTape) {
  ScheduleRecord record = fromWorkRecordBytes(recordOf(withField(14, "0930L TO")));
  readBackForModel("R8B", record);
  EXPECT_EQ(record.startField, "0930L T");
  EXPECT_EQ(scheduleTimesText(record).substr(0, 28), "START: 0930 LOCAL           ");
  record = fromWorkRecordBytes(recordOf(withField(14, "0930LTO")));
  readBackForModel("R8B", record);
  EXPECT_EQ(scheduleTimesText(record).substr(0, 26), "START: 0930 LOCAL TAPE ON ");
}

// The record is built without knowing the model, so the same USB bytes give OFF for an R8A and ON
// for an R8B. The choice is made in readBackForModel.
TEST(PARSER3, SynchronousDetectorByModelAndMode) {
  struct Case {
    const char* model;
    const char* mode;
    const char* sync;
  };
  const std::vector<Case> cases = {
      {"R8A", "AM", "ON "}, {"R8A", "USB", "OFF"}, {"R8A", "LSB", "OFF"},
      {"R8B", "AM", "ON "}, {"R8B", "USB", "ON "}, {"R8B", "LSB", "ON "},
      {"R8B", "CW", "OFF"}, {"R8B", "FM", "OFF"},  {"R8A", "RTTY", "OFF"},
  };
  for (const Case& c : cases) {
    // Characters 4 to 6 of the line are field 3, the OFF after "1,M,". Replacing them turns the
    // detector on, and the mode in field 10 lies further right, so it is untouched.
    ScheduleRecord record =
        fromWorkRecordBytes(recordOf(withField(10, c.mode).replace(4, 3, "ON")));
    readBackForModel(c.model, record);
    EXPECT_EQ(record.setting.syncState, c.sync) << c.model << " " << c.mode;
  }
}

// The replacements have the same length as the text they overwrite, which keeps every later field
// at its offset. timeDigits skips other characters, stops after four digits and does not pad a
// short time.
TEST(PARSER3, ReadBackUpperCasesAllButFrequencyAndName) {
  std::string bytes = kRecord;
  bytes.replace(42, 7, "radio a");
  bytes.replace(52, 6, "2300to");
  ScheduleRecord record = fromWorkRecordBytes(bytes);
  readBackForModel("R8B", record);
  EXPECT_EQ(record.setting.nameText, "radio a   ");
  EXPECT_EQ(record.startField, "2300TO ");
  EXPECT_EQ(timeDigits("11:30 L"), "1130");
  EXPECT_EQ(timeDigits("9:3L"), "93");
  EXPECT_EQ(timeDigits("T1234567"), "1234");
}

TEST(ScheduleList, EntryRowsFitTheirColumns) {
  ScheduleRecord record = fromWorkRecordBytes(kRecord);
  readBackForModel("R8B", record);
  EXPECT_EQ(scheduleSettingText(record),
            " M, OFF,    OFF,   OFF,S  ,OFF ,  OFF,1  ,AM  ,  9.58000,RADIO A   ");
  EXPECT_EQ(scheduleTimesText(record), "START: 2300 TAPE ON       END: 0100 TAPE OFF  RADIO OFF ");
  // Local and UTC both marked would run past column 80.
  record.startField = "2300LU";
  // Ten characters, one more than the end field of a work-file record holds. It is assigned after
  // the read-back, so the cut to the field width does not apply.
  record.endField = "0100LUTFRF";
  EXPECT_EQ(scheduleTimesText(record).size(), 69u);
}

// The end field of the entry is eight characters in a nine-character column, so a carriage return
// left on the line would land in the record and break the comparison. The last entry has no line
// end and still counts.
TEST(ScheduleWorkFile, OneRecordPerAcceptedLineWhateverTheLineEnds) {
  const std::string source =
      "CH,HZ,SYNC,MEMLOCK,NBLANK,AGC,GAIN,NOTCH,ANT,MODE,BW,FREQ,NAME,S,E\r\n" + kLine +
      "\r\n\r\nnot a line\n" + kLine + "\n" + kLine;
  EXPECT_EQ(scheduleWorkBytes(source), kRecord + kRecord + kRecord);
}

// The generator has a fixed seed, so each run reads the same bytes. What they hold does not
// matter, only that the output consists of whole records.
TEST(ScheduleWorkFile, BinaryHugeAndLongInputIsReadInOnePass) {
  std::string binary;
  unsigned state = 12345;
  for (int i = 0; i < 1 << 20; ++i) {
    state = state * 1103515245u + 12345u;
    binary += static_cast<char>(state >> 16);
  }
  EXPECT_EQ(scheduleWorkBytes(binary).size() % kScheduleRecordSize, 0u);

  // One line of 64 MB, no line end: commas, but never 14 of them with no gap.
  std::string huge(64u << 20, 'x');
  // This puts 16384 commas in the one line, the first at its very start, so it cannot pass as an
  // entry.
  for (std::size_t i = 0; i < huge.size(); i += 4096) huge[i] = ',';
  EXPECT_EQ(scheduleWorkBytes(huge), "");
  // A name of 16 MB is cut to its field.
  const std::string longName = withField(13, std::string(16u << 20, 'N'));
  EXPECT_EQ(scheduleWorkBytes(longName).substr(42, 10), "NNNNNNNNNN");

  // A million lines, every tenth an entry.
  std::string many;
  // The other nine lines in ten have two commas and are skipped, which leaves 100,000 records.
  for (int i = 0; i < 1'000'000; ++i) many += i % 10 == 0 ? kLine + "\r\n" : "junk,,\r\n";
  EXPECT_EQ(scheduleWorkBytes(many).size(), 100'000u * kScheduleRecordSize);
}

}  // namespace
}  // namespace talvor
