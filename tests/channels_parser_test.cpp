/*
 * Checks how a line of thirteen comma-separated fields is read into a ChannelRecord and written
 * back. Many cases take one good line, swap a single field for a trial text and parse the result,
 * so a failure points at that field. PARSER2 returns the comma count, 12, for a line it takes and
 * 0 for one it refuses; isChannelLine then tells a channel from the header. The later tests hold
 * readChannelLineKeys to the same answers and feed a written line back through the parser.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channels/channel_file_parser.h"
#include "channels/channel_lines.h"

namespace talvor {
namespace {

// The blanks inside the fields matter: the parser must trim some ("  5" becomes " 5") and keep
// others ("BBC    ").
const std::string kLine =
    "  5, M, OFF,    OFF,   OFF,F  ,NONE,  OFF,1  ,AM  ,6.0,  9.58000,BBC    ";

// The line with field `k` (from 1) replaced.
std::string withField(int k, const std::string& text) {
  std::string line = kLine;
  std::size_t begin = 0;
  // Field k starts just after comma k-1: for k = 2 the first comma is at index 3, so begin is 4
  // and end is 6, the span of " M". k must be 1 to 13; at 14 the missing comma gives npos, which
  // plus 1 wraps to 0, and field 1 would be replaced instead.
  for (int i = 1; i < k; ++i) begin = line.find(',', begin) + 1;
  // No comma closes the last field, so it runs to the end of the line.
  const std::size_t end = k == 13 ? line.size() : line.find(',', begin);
  return line.replace(begin, end - begin, text);
}

TEST(PARSER2, ReadsABackupLine) {
  ChannelRecord r;
  ASSERT_EQ(PARSER2(kLine, r), 12);
  EXPECT_TRUE(isChannelLine(12, r));
  const ChannelRecord expected{" 5",  "M", "OFF", "OFF", "OFF",       "F",      "NONE",
                               "OFF", "1", "AM",  "6.0", "  9.58000", "BBC    "};
  EXPECT_EQ(r, expected);
}

TEST(PARSER2, NormalisesFieldsByWhatTheyContain) {
  struct Case {
    int field;
    const char* text;
    // The member the field should land in, so that one loop can check differently named members.
    std::string ChannelRecord::*member;
    const char* value;
  };
  // Channel numbers lose their leading zeros and are set in at least two places. Frequencies are
  // rounded to five decimals and right-justified in nine characters, so "14.2345678" gives "
  // 14.23457". A name keeps its blanks unless it is quoted; then the quotes go, with the blanks
  // outside them.
  const std::vector<Case> cases = {
      {1, "005", &ChannelRecord::channelText, " 5"},
      {1, "123", &ChannelRecord::channelText, "123"},
      {1, " 255", &ChannelRecord::channelText, "255"},
      {1, "  5", &ChannelRecord::channelText, " 5"},
      {1, " 3 ", &ChannelRecord::channelText, " 3"},
      {1, "0000999", &ChannelRecord::channelText, "999"},
      {2, " k", &ChannelRecord::units, "K"},
      {2, "MK", &ChannelRecord::units, "K"},  // the later test wins
      {2, "", &ChannelRecord::units, ""},
      {2, "X", &ChannelRecord::units, "X"},
      {3, " on ", &ChannelRecord::syncState, "ON"},
      {5, "narrow", &ChannelRecord::noiseBlanker, "W"},  // contains N, then W
      {6, "off", &ChannelRecord::agc, "OFF"},
      {6, " f", &ChannelRecord::agc, "F"},
      {6, "FS", &ChannelRecord::agc, "S"},
      {7, "PRE ", &ChannelRecord::gain, "PRE"},
      {7, "NONE", &ChannelRecord::gain, "NONE"},
      {7, "    ", &ChannelRecord::gain, ""},
      // Written the usual CSV way, a blank after each comma.
      {7, " NONE", &ChannelRecord::gain, "NONE"},
      {10, " AM", &ChannelRecord::mode, "AM"},
      {13, " \"BBC WS\"", &ChannelRecord::nameText, "BBC WS"},
      {13, " \"BBC\" ", &ChannelRecord::nameText, "BBC"},
      {13, " BBC WS", &ChannelRecord::nameText, " BBC WS"},
      {9, "VHF", &ChannelRecord::antenna, "VHF"},
      {9, "2  ", &ChannelRecord::antenna, "2"},
      {10, "usb", &ChannelRecord::mode, "USB"},
      {10, "RTTY", &ChannelRecord::mode, "RTTY"},
      {11, " 4.0 ", &ChannelRecord::bandwidth, "4.0"},
      {11, "4", &ChannelRecord::bandwidth, "4"},
      {12, "9.580", &ChannelRecord::frequencyText, "  9.58000"},
      {12, "14.2345678", &ChannelRecord::frequencyText, " 14.23457"},
      {12, " 7.1", &ChannelRecord::frequencyText, "  7.10000"},
      {12, ".5", &ChannelRecord::frequencyText, "   .50000"},
      {12, "99.999994", &ChannelRecord::frequencyText, " 99.99999"},
      {13, "\"BBC WS\"", &ChannelRecord::nameText, "BBC WS"},
      {13, "", &ChannelRecord::nameText, ""},
      {13, "  bbc  ", &ChannelRecord::nameText, "  bbc  "},
      {13, "ABCDEFGHIJ", &ChannelRecord::nameText, "ABCDEFGHIJ"},
  };
  for (const Case& c : cases) {
    ChannelRecord r;
    EXPECT_EQ(PARSER2(withField(c.field, c.text), r), 12) << c.field << " '" << c.text << "'";
    EXPECT_EQ(r.*c.member, c.value) << c.field << " '" << c.text << "'";
  }
}

TEST(PARSER2, RefusesLinesOfAnotherShape) {
  // "0000999" is taken in the test above while "1234" is refused here, so the limit of three
  // digits counts what is left after the leading zeros. The last text is given its length because
  // the zero byte in it would otherwise end it.
  const std::vector<std::string> refused = {
      "",
      "just text",
      kLine + ",EXTRA",                   // 13 commas: a name holding a comma
      withField(3, ""),                   // empty third field
      withField(12, ""),                  // empty frequency
      kLine.substr(0, kLine.rfind(',')),  // 11 commas
      withField(12, "100"),               // no room in the MHz field
      withField(12, "123.45"),
      withField(12, "99.999999"),  // rounds to 100
      withField(12, "1E9"),
      withField(12, "-5"),   // the byte form has no sign
      withField(1, "1234"),  // would be cut to channel 234
      withField(1, "-1"),
      withField(1, "5.5"),
      // Only digits: anything after the number would go to the receiver with it.
      withField(1, ""),
      withField(1, "7.0"),
      withField(1, "5\rPF"),
      withField(1, "5 PF"),
      withField(1, "5\x1b"),
      std::string(10000, 'X'),
      std::string(10000, ','),
      std::string("\x01\xff\x00,\x80,,,,,,,,,,,", 16),
  };
  for (const std::string& line : refused) {
    ChannelRecord r;
    // Old values are planted to show what a refusal does to a reused record: the channel and name
    // are emptied, but the units stay. A caller must look at the result first, since the units may
    // belong to an earlier line.
    r.units = "KEPT";
    r.channelText = "9";
    r.nameText = "OLD";
    EXPECT_EQ(PARSER2(line, r), 0) << line.substr(0, 80);
    EXPECT_EQ(r.channelText, "");
    EXPECT_EQ(r.nameText, "");
    EXPECT_EQ(r.units, "KEPT");
  }
}

TEST(PARSER2, EmptySecondFieldIsAChannelLineAndAHeaderIsNot) {
  ChannelRecord r;
  EXPECT_EQ(PARSER2(withField(2, ""), r), 12);
  EXPECT_TRUE(isChannelLine(12, r));
  EXPECT_EQ(r.units, "");

  // The header has twelve commas too and is not refused, so a result of 12 alone does not prove a
  // channel; the record has to be looked at as well.
  EXPECT_EQ(PARSER2(kChannelHeader, r), 12);
  EXPECT_EQ(r.channelText, " CH");
  EXPECT_FALSE(isChannelLine(12, r));
  // A number before "CH" makes it neither a header nor a channel.
  EXPECT_EQ(PARSER2(withField(1, "5CH"), r), 0);
}

// The sorts pick their lines by this lighter read: it must take and refuse as PARSER2 does.
TEST(PARSER2, KeysOfALineAreReadAsPARSER2ReadsThem) {
  const std::vector<std::string> lines = {
      kLine,
      kChannelHeader,
      withField(1, "005"),
      withField(1, "5CH"),
      withField(1, "1234"),
      withField(2, ""),
      withField(2, " k"),
      withField(2, "x"),
      withField(3, ""),
      withField(12, "99.999999"),
      withField(12, " 7.1"),
      withField(12, "-5"),
      kLine + ",EXTRA",
      "garbage,line",
      std::string(300, 'a'),
  };
  for (const std::string& line : lines) {
    // Both records start fresh, so the keys must also agree on refused lines, where nothing from
    // an earlier line can hide a difference.
    ChannelRecord whole;
    ChannelRecord keys;
    const int count = PARSER2(line, whole);
    EXPECT_EQ(readChannelLineKeys(line, keys), count) << line;
    EXPECT_EQ(keys.channelText, whole.channelText) << line;
    EXPECT_EQ(keys.units, whole.units) << line;
    EXPECT_EQ(keys.frequencyText, whole.frequencyText) << line;
  }
}

TEST(ChannelLines, SortedLayoutReadsBackTheSame) {
  ChannelRecord r;
  ASSERT_EQ(PARSER2(withField(13, "\"BBC WS\""), r), 12);
  // The channel is written " 5 " here but "  5" in a backup line, and the name gets ten places
  // without its quotes. Parsing has to undo both, or writing the line a second time would change
  // it.
  const std::string line = sortedLine(r);
  EXPECT_EQ(line, " 5 , M, OFF,    OFF,   OFF,F  ,NONE,  OFF,1  ,AM  ,6.0,  9.58000,BBC WS    ");
  ChannelRecord again;
  ASSERT_EQ(PARSER2(line, again), 12);
  EXPECT_EQ(sortedLine(again), line);

  ChannelRecord backup = r;
  backup.syncState = "ON ";
  backup.mode = "AM  ";
  backup.nameText = "BBC       ";
  // The name has seven places in a backup line against ten in the sorted layout, so three of its
  // trailing blanks are cut.
  EXPECT_EQ(backupLine(5, backup, 9.58f),
            "  5, M, ON ,    OFF,   OFF,F  ,NONE,  OFF,1  ,AM  ,6.0,  9.58000,BBC    ");
}

}  // namespace
}  // namespace talvor
