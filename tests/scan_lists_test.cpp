/*
 * Checks how frequency and channel lists are read, printed, sorted and cut into fixed-width
 * records, along with the keys a list scan accepts and the life of its scratch file. The sorts are
 * held against slow references that rewrite the whole text pass after pass until a pass moves
 * nothing, and the number of passes must agree as well as the text. These references use the
 * program's own line readers and printers, so those have tests with literal results beside them.
 * The random files come from fixed seeds, and a failed comparison prints the file that caused it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "channels/channel_file_parser.h"
#include "channels/channel_line_sort.h"
#include "channels/channel_lines.h"
#include "platform/disk.h"
#include "platform/files.h"
#include "scan/ab_special.h"
#include "scan/channel_list_lines.h"
#include "scan/freq_list_lines.h"
#include "scan/freq_list_sort.h"
#include "scan/list_scan_keys.h"
#include "scan/work_file.h"
#include "text/file_items.h"
#include "text/numbers.h"

namespace talvor {
namespace {

// The end is the column of the frequency's last character, counted from 1: two blanks and 7100
// give 6. An end of 0 means the line is no entry. A frequency in the very last column with blanks
// before it is not taken, though 7100 alone from column 1 is.
TEST(FreqListLines, ParserSplitsFrequencyAndName) {
  struct Case {
    std::string line;
    int end;
    std::string frequency;
    std::string name;
  };
  const std::vector<Case> cases = {
      {"7100 WWV", 4, "7100", "WWV"},
      {"  7100,  WWV TIME", 6, "7100", "WWV TIME"},
      {"7100", 4, "7100", ""},
      {"WWV 7100", 0, "", ""},
      {"", 0, "", ""},
      {"      ", 0, "", ""},
      {"   7", 0, "", ""},  // the only non-blank character is the last
      {" FREQKHZ    NAME", 0, "", ""},
      {".5.5 X", 4, ".5.5", "X"},
      {std::string("9580 \xff\x01", 7), 4, "9580", std::string("\xff\x01", 2)},
  };
  for (const Case& c : cases) {
    std::string frequency, name;
    int end = -1;
    PARSER(c.line, frequency, name, end);
    EXPECT_EQ(end, c.end) << c.line;
    // Without an entry the two strings carry no promised value, so they are left unchecked.
    if (c.end == 0) continue;
    EXPECT_EQ(frequency, c.frequency) << c.line;
    EXPECT_EQ(name, c.name) << c.line;
  }
}

// The position decides, not the order of preference: in "khz or MHz" the M stands further right
// and wins, and with the two swapped K wins. Letter case does not matter, and HZ alone names no
// units.
TEST(FreqListLines, HeaderNamesTheUnitsFurthestRight) {
  EXPECT_EQ(headerUnits(" FREQMHZ    NAME"), "M");
  EXPECT_EQ(headerUnits("list in khz"), "K");
  EXPECT_EQ(headerUnits("khz or MHz"), "M");
  EXPECT_EQ(headerUnits("MHZ, not kHz"), "K");
  EXPECT_EQ(headerUnits("7100 WWV"), "");
  EXPECT_EQ(headerUnits("HZ"), "");
}

TEST(FreqListLines, AppendedEntryIsConvertedAndRounded) {
  std::string file;
  // The flag starts at 0 so that the first call writes the heading; the second call, though in
  // other units, must not write one again.
  int flag = 0;
  // The units before the frequency are those of the list, the ones after it those of the entry:
  // 7100 kHz in an MHz list becomes 7.1, and 9.5805 MHz in a kHz list becomes 9580.5.
  PRTSCFR2(file, flag, "M", "7100", "K", "X");
  PRTSCFR2(file, flag, "K", "9.5805", "M", "Y");
  EXPECT_EQ(file, " FREQMHZ    NAME\r\n 7.1       X\r\n 9580.5    Y\r\n");
  // A frequency longer than its field must not lengthen the record, since records are found by
  // their fixed size.
  EXPECT_EQ(freqListRecord("7100.12345678", "N").size(), kFreqRecordBytes);
  std::string frequency, name;
  readFreqListRecord(freqListRecord("7100", "WWV"), frequency, name);
  // Reading back keeps the padding: 9 characters of frequency and 50 of name.
  EXPECT_EQ(frequency, "7100     ");
  EXPECT_EQ(name, "WWV" + std::string(47, ' '));
}

// The passes one after another, the slow way, as the sort describes them.
SortedFreqList referenceFreqPasses(std::string file, bool skipFirstLine, const std::string& units) {
  // Each pass carries one entry through the text. A smaller one met on the way is written at once,
  // ahead of the held one; a larger one sends the held one out and takes its place. The largest
  // thus reaches the end in the first pass, while the others may need more.
  SortedFreqList result;
  bool firstPass = true;
  for (;;) {
    std::string out;
    int flag = 0;
    bool moved = false, holding = false, firstLine = true;
    std::string heldFrequency, heldName;
    for (const std::string& line : splitLines(file)) {
      // Only the file as given can have a first line to skip. Later passes read text printed here,
      // whose heading PARSER already rejects with an end of 0.
      const bool skip = firstPass && firstLine && skipFirstLine;
      firstLine = false;
      std::string frequency, name;
      int end = 0;
      PARSER(line, frequency, name, end);
      if (skip || end == 0) continue;
      if (!holding) {
        heldFrequency = frequency, heldName = name, holding = true;
        continue;
      }
      const float h = textToNumber(heldFrequency), n = textToNumber(frequency);
      if (h > n) {
        PRTSCFRQ(out, flag, units, frequency, name);
        moved = true;
      } else {
        // With equal frequencies neither branch writes the held entry, so it vanishes and the
        // later line replaces it.
        if (h < n) PRTSCFRQ(out, flag, units, heldFrequency, heldName);
        heldFrequency = frequency, heldName = name;
      }
    }
    if (!holding) return result;
    result.anyEntry = true;
    // The entry still held at the end of the text has not been written yet; without this the
    // largest would be lost in each pass.
    PRTSCFRQ(out, flag, units, heldFrequency, heldName);
    ++result.passes;
    file = out;
    firstPass = false;
    if (!moved) break;
  }
  result.text = file;
  return result;
}

TEST(FreqListSort, OfEqualFrequenciesTheLaterLineStays) {
  const SortedFreqList sorted = sortFreqList("7100 B\r\n6000 A\r\n7100 C\r\n", false, "K");
  EXPECT_EQ(sorted.text, " FREQKHZ    NAME\r\n6000       A\r\n7100       C\r\n");
  // The first pass holds 7100 B, writes 6000 A ahead of it, then drops B for the equal 7100 C. As
  // something moved, a second pass is needed to find that nothing moves any more.
  EXPECT_EQ(sorted.passes, 2);
  EXPECT_FALSE(sortFreqList(" FREQMHZ    NAME\r\nno entry\r\n", true, "M").anyEntry);
  EXPECT_FALSE(sortFreqList("", false, "M").anyEntry);
}

TEST(FreqListSort, MatchesThePassesOnRandomFiles) {
  std::mt19937 random(51);
  // 7100 and 7100.00 are equal as numbers but not as text, so they test the dropping of
  // duplicates. Others overfill the nine-character field or hold two points.
  const std::vector<std::string> frequencies = {"7100",      "6000",       "7100.00", "9580.5",
                                                "123456789", "1234567891", ".5",      "15000",
                                                "7.1.2",     "12345678.9"};
  const std::vector<std::string> names = {"A", "", "  LEAD", ",COMMA", "B C"};
  for (int round = 0; round < 300; ++round) {
    std::string file;
    const bool header = random() % 2 == 0;
    if (header) file += " FREQKHZ    NAME\r\n";
    const int lines = static_cast<int>(random() % 30);
    for (int i = 0; i < lines; ++i) {
      const int kind = static_cast<int>(random() % 8);
      if (kind == 0) {
        file += "NAME ONLY\r\n";
      } else if (kind == 1) {
        file += "\r\n";
      } else {
        file += std::string(random() % 3, ' ') + frequencies[random() % frequencies.size()] +
                (kind == 2 ? "," : "  ") + names[random() % names.size()] + "\r\n";
      }
    }
    const SortedFreqList sorted = sortFreqList(file, header, "K");
    const SortedFreqList reference = referenceFreqPasses(file, header, "K");
    ASSERT_EQ(sorted.anyEntry, reference.anyEntry) << file;
    // With no entry in the file there is no sorted text to compare.
    if (!reference.anyEntry) continue;
    ASSERT_EQ(sorted.text, reference.text) << file;
    ASSERT_EQ(sorted.passes, reference.passes) << file;
  }
}

// The same carrying pass as for frequency lists, over channel lines. The count restarts with each
// pass, so the headings are set anew every ten entries; the old ones fall away because
// readListEntry refuses them.
SortedChannelList referenceListPasses(std::string file) {
  SortedChannelList result;
  for (;;) {
    std::string out;
    int count = 0;
    bool moved = false, holding = false;
    ChannelRecord held;
    for (const std::string& line : splitLines(file)) {
      ChannelRecord r;
      if (!readListEntry(line, r)) continue;
      if (!holding) {
        held = r, holding = true;
        continue;
      }
      const float h = textToNumber(held.frequencyText), n = textToNumber(r.frequencyText);
      if (h > n) {
        PRTSCLST(out, count, r);
        moved = true;
      } else {
        if (h < n) PRTSCLST(out, count, held);
        held = r;
      }
    }
    if (!holding) return result;
    result.anyEntry = true;
    PRTSCLST(out, count, held);
    ++result.passes;
    file = out;
    if (!moved) break;
  }
  result.text = file;
  return result;
}

std::string channelLine(int channel, const std::string& units, const std::string& frequency,
                        const std::string& name) {
  return std::to_string(channel) + "," + units + ",ON,OFF,N,S,PRE,OFF,2,USB,2.3," + frequency +
         "," + name + "\r\n";
}

TEST(ChannelListSort, MatchesThePassesAndHeadsEveryTenEntries) {
  std::mt19937 random(7);
  const std::vector<std::string> frequencies = {"7.1", "9.58", "15", "7.10001", ".5", "29.99999"};
  for (int round = 0; round < 200; ++round) {
    std::string file = std::string(kChannelHeader) + "\r\n";
    const int lines = static_cast<int>(random() % 35);
    for (int i = 0; i < lines; ++i) {
      const int kind = static_cast<int>(random() % 6);
      // Empty units make a line no entry, so some of the files also hold lines that the sort must
      // drop.
      const std::string units = kind == 0 ? "" : kind == 1 ? "x" : kind == 2 ? "K" : "M";
      file += channelLine(static_cast<int>(random() % 20), units,
                          frequencies[random() % frequencies.size()],
                          kind == 3 ? "\"QUOTED NAME\"" : "N" + std::to_string(i));
    }
    const SortedChannelList sorted = sortChannelList(file);
    const SortedChannelList reference = referenceListPasses(file);
    ASSERT_EQ(sorted.anyEntry, reference.anyEntry) << file;
    if (!reference.anyEntry) continue;
    ASSERT_EQ(sorted.text, reference.text) << file;
    ASSERT_EQ(sorted.passes, reference.passes) << file;
  }
  std::string file;
  // Channels 25 down to 1 are in reverse order. Sorted, 25 entries with a heading before each ten
  // make 28 lines, the headings at 0, 11 and 22.
  for (int i = 25; i > 0; --i) file += channelLine(i, "M", std::to_string(i) + ".1", "N");
  const std::vector<std::string> lines = splitLines(sortChannelList(file).text);
  ASSERT_EQ(lines.size(), 28u);
  for (std::size_t i : {0u, 11u, 22u}) EXPECT_EQ(lines[i], kChannelHeader);
}

// A long list is written by several threads: the very text one thread writes, line for line
// (handing each line to a caller keeps it to one).
TEST(ChannelListSort, ALongListReadsAsWhenWrittenInOneThread) {
  std::mt19937 random(11);
  std::string file;
  for (int i = 0; i < 80000; ++i) {
    // Lines the passes settle at once and lines they rewrite (a gain they do not know, quotes).
    const int kind = static_cast<int>(random() % 8);
    char frequency[16];
    std::snprintf(frequency, sizeof frequency, "%.5f",
                  0.1 + static_cast<double>(random() % 2990000) * 0.00001);
    std::string name = kind == 2 ? "\"QUOTED\"" : kind == 3 ? "END\"" : "N" + std::to_string(i);
    std::string line =
        channelLine(static_cast<int>(random() % 1000), kind == 1 ? "K" : "M", frequency, name);
    // channelLine puts this gain in each line, so the search cannot fail.
    if (kind == 0) line.replace(line.find(",PRE,"), 5, ",NONE,");
    file += line;
  }
  const SortedChannelList sorted = sortChannelList(file);
  // Returning false leaves the line out; otherwise the key is what the lines are ordered by. The
  // rule must agree with the one sortChannelList applies, or the two texts would differ.
  auto take = [](const ChannelRecord& record, bool, float& key) {
    if (record.units.empty()) return false;
    key = textToNumber(record.frequencyText);
    return true;
  };
  const SortedChannelLines oneThread =
      sortChannelLines(file, take, [](const std::string&, const ChannelRecord&) {});
  EXPECT_EQ(sorted.passes, oneThread.passes);
  // Compared as a plain truth value so that a mismatch does not print two texts of some 80,000
  // lines.
  EXPECT_TRUE(sorted.text == oneThread.text);
  // Guards against both sorts agreeing on a short text: of 80,000 draws from 2,990,000 frequencies
  // only a few coincide and are dropped.
  EXPECT_GT(splitLines(sorted.text).size(), 70000u);
}

TEST(ChannelListLines, RecordKeepsEveryFieldInItsWidth) {
  ChannelRecord r;
  ASSERT_TRUE(readListEntry(channelLine(5, "k", "7.1", "LONGER NAME THAN TEN"), r));
  const std::string record = channelListRecord(r);
  ASSERT_EQ(record.size(), kChannelRecordBytes);
  const ChannelRecord back = readChannelListRecord(record);
  EXPECT_EQ(back.units, "K");
  EXPECT_EQ(back.mode, "USB");
  EXPECT_EQ(back.gain, "PRE");
  // The frequency is set right-aligned with five decimals, and the name is cut at ten characters.
  EXPECT_EQ(back.frequencyText, "  7.10000");
  EXPECT_EQ(back.nameText, "LONGER NAM");
  ChannelRecord header;
  EXPECT_FALSE(readListEntry(kChannelHeader, header));
  EXPECT_FALSE(readListEntry(channelLine(5, "", "7.1", "NO UNITS"), header));
}

TEST(ScanKeys, FiltersKeepOnlyTheirKeysAndRecordsWrapRound) {
  for (const char* key : {"\r", " ", "E", "R", "U", "D", "C", "F"}) {
    EXPECT_EQ(TESTAB(key), key);
    EXPECT_EQ(TESTFL(key), key);
  }
  EXPECT_EQ(TESTAB("G"), "");
  EXPECT_EQ(TESTFL("G"), "G");
  // The explicit length keeps the zero byte of the two-byte key; as a plain literal it would end
  // up empty. A lower-case e is refused too, so the filters do not change case.
  for (const std::string& key :
       {std::string("X"), std::string("e"), std::string(), std::string("\0H", 2)}) {
    EXPECT_EQ(TESTAB(key), "") << key;
    EXPECT_EQ(TESTFL(key), "") << key;
  }
  // Records run from 1 to the count: stepping below 1 goes to the last, and stepping past the last
  // goes to the first.
  long record = 0;
  RECTEST(record, 5);
  EXPECT_EQ(record, 5);
  record = 6;
  RECTEST(record, 5);
  EXPECT_EQ(record, 1);
}

TEST(WorkFile, IsRemovedHoweverTheScanEnds) {
  const std::string name = "WORKFILE.TEST";
  ASSERT_TRUE(replaceFile(name, "left from before"));
  try {
    Disk disk;
    WorkFile work(disk, name, 4);
    // Constructing the object already removes a file of that name, so nothing left by an earlier
    // run can be read as records.
    EXPECT_EQ(fileSize(name), -1);
    ASSERT_TRUE(work.write("AAAABBBBCC"));
    ASSERT_TRUE(work.open());
    // Ten bytes in records of four make three; the short last one is filled with blanks.
    EXPECT_EQ(work.count(), 3);
    EXPECT_EQ(work.record(2), "BBBB");
    EXPECT_EQ(work.record(3), "CC  ");
    // Leaving by an exception destroys the work file object before the disk it refers to, and its
    // destructor has to remove the file.
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(fileSize(name), -1);
}

}  // namespace
}  // namespace talvor
