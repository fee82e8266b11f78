/*
 * Checks sortChannelFile against a plain model of the repeated passes it stands for.
 * referencePasses really rewrites the file pass after pass, and its text and pass count are what
 * the sort must reproduce without doing that work. Small hand-made files pin down duplicates,
 * empty units and files with no channels, random files compare the two in bulk, and a long file
 * checks the pass count and the progress callback.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "channels/channel_file_parser.h"
#include "channels/channel_lines.h"
#include "channels/channel_sort.h"
#include "text/file_items.h"
#include "text/numbers.h"

namespace talvor {
namespace {

// The passes made one after another, the slow way: read the file, carry the held line
// forward past lower channels, drop the earlier of two equal ones, rewrite the file, and
// repeat until a pass moves nothing.
struct Reference {
  std::string text;
  long passes = 0;
  // While this is false no pass was counted and text is empty.
  bool anyChannelLine = false;
};

Reference referencePasses(std::string file) {
  Reference result;
  for (;;) {
    std::string out;
    int lineCount = 0;
    bool swapped = false;
    bool holding = false;
    ChannelRecord held;
    for (const std::string& line : splitLines(file)) {
      ChannelRecord r;
      // Garbage and the header drop out here in every pass; PRTSCLST puts a header into the new
      // text.
      if (!isChannelLine(PARSER2(line, r), r)) continue;
      if (!holding) {
        held = r;
        holding = true;
        continue;
      }
      // Reached only when a line is already held, so a line with empty units survives only as the
      // first channel line of the pass.
      if (r.units.empty()) continue;
      const float h = textToNumber(held.channelText);
      const float n = textToNumber(r.channelText);
      if (h > n) {
        swapped = true;
        PRTSCLST(out, lineCount, r);
      } else if (h < n) {
        PRTSCLST(out, lineCount, held);
        held = r;
      } else {
        // The held line is dropped unwritten, so the later of two equal channels stays. This does
        // not count as a swap: a pass that only drops duplicates is the last one, as its output
        // already rises strictly.
        held = r;
      }
    }
    if (!holding) return result;
    result.anyChannelLine = true;
    // The highest channel is still in hand when the lines run out.
    PRTSCLST(out, lineCount, held);
    ++result.passes;
    file = out;
    if (!swapped) break;
  }
  result.text = file;
  return result;
}

std::string line(int channel, const std::string& name, const std::string& units = "M") {
  return std::to_string(channel) + "," + units + ",OFF,OFF,OFF,F,NONE,OFF,1,AM,6.0,9.58," + name +
         "\r\n";
}

std::vector<int> channelsOf(const SortedChannelFile& sorted) {
  std::vector<int> channels;
  for (const ChannelRecord& r : sorted.channels)
    channels.push_back(static_cast<int>(textToNumber(r.channelText)));
  return channels;
}

// Pass one carries 7 past both 3s and writes 3, 3, 7, 12. Pass two finds the equal 3s side by
// side, keeps SECOND and swaps nothing, so the count is two.
TEST(ChannelSort, LaterLineOfAChannelStaysAndTwoPassesSortSevenThreeThreeTwelve) {
  const std::string file = line(7, "SEVEN") + line(3, "FIRST") + line(3, "SECOND") +
                           "not a channel line\r\n" + line(12, "TWELVE");
  const SortedChannelFile sorted = sortChannelFile(file);
  EXPECT_TRUE(sorted.anyChannelLine);
  EXPECT_EQ(sorted.passes, 2);
  EXPECT_EQ(channelsOf(sorted), (std::vector<int>{3, 7, 12}));
  EXPECT_EQ(sorted.channels[0].nameText, "SECOND    ");
  EXPECT_EQ(sorted.text, std::string(kChannelHeader) + "\r\n" +
                             " 3 , M, OFF,    OFF,   OFF,F  ,NONE,  OFF,1  ,AM  ,6.0,  9.58000,"
                             "SECOND    \r\n"
                             " 7 , M, OFF,    OFF,   OFF,F  ,NONE,  OFF,1  ,AM  ,6.0,  9.58000,"
                             "SEVEN     \r\n"
                             " 12, M, OFF,    OFF,   OFF,F  ,NONE,  OFF,1  ,AM  ,6.0,  9.58000,"
                             "TWELVE    \r\n");
  const Reference reference = referencePasses(file);
  EXPECT_EQ(sorted.text, reference.text);
  EXPECT_EQ(sorted.passes, reference.passes);
}

TEST(ChannelSort, FileWithoutChannelLinesHasNothingToSort) {
  for (const std::string& file : {std::string(""), std::string(kChannelHeader) + "\r\n",
                                  std::string("\x00\x01\xfe,,,\r\n", 8)}) {
    const SortedChannelFile sorted = sortChannelFile(file);
    EXPECT_FALSE(sorted.anyChannelLine);
    EXPECT_TRUE(sorted.channels.empty());
  }
}

TEST(ChannelSort, EmptyUnitsFieldIsTakenOnlyAsTheFirstChannelLine) {
  // Channel 9 comes first and is held despite its empty units; 4 is written ahead of it, and 6 is
  // passed over and lost for good.
  const SortedChannelFile sorted =
      sortChannelFile(line(9, "FIRST", "") + line(4, "FOUR") + line(6, "SIX", ""));
  EXPECT_EQ(channelsOf(sorted), (std::vector<int>{4, 9}));
  // Each rewrite puts a blank before units other than M and K: after two passes the load
  // finds two blanks and no longer passes the line over.
  EXPECT_EQ(sorted.passes, 2);
  EXPECT_EQ(sorted.channels[1].units, "  ");
}

// Random files of duplicates, empty units, awkward names and garbage: the result must be the
// very file the passes write, byte for byte, with as many passes.
TEST(ChannelSort, MatchesThePassesOnRandomFiles) {
  // A fixed seed and plain remainders give the same files on every run, so a failure can be
  // repeated.
  std::mt19937 random(20240601);
  const std::vector<std::string> names = {
      "BBC", "\"QUOTED\"", "ABCDEFGHI\"Z",      "\"\"\"X",
      "",    "  LEAD",     "VERYLONGNAMEOFTEN", "END\"\"\"\"\""};
  for (int round = 0; round < 200; ++round) {
    std::string file;
    const int lines = static_cast<int>(random() % 40);
    for (int i = 0; i < lines; ++i) {
      const int kind = static_cast<int>(random() % 10);
      // With only 25 channels for up to 39 lines, duplicates are common.
      const int channel = static_cast<int>(random() % 25);
      const std::string& name = names[random() % names.size()];
      if (kind == 0) {
        file += "garbage,line\r\n";
      } else if (kind == 1) {
        file += line(channel, name, "");
      } else if (kind == 2) {
        file += std::string(kChannelHeader) + "\n";
      } else {
        file += line(channel, name, kind == 3 ? "k" : kind == 4 ? "x" : "M");
      }
    }
    const SortedChannelFile sorted = sortChannelFile(file);
    const Reference reference = referencePasses(file);
    ASSERT_EQ(sorted.anyChannelLine, reference.anyChannelLine) << file;
    // The reference returns no text in this case, so there is nothing to compare.
    if (!reference.anyChannelLine) continue;
    ASSERT_EQ(sorted.passes, reference.passes) << file;
    ASSERT_EQ(sorted.text, reference.text) << file;
    // The records handed back must equal those read from the final text, with padded names and
    // rewritten units, not those first read from the input.
    std::vector<ChannelRecord> reread;
    for (const std::string& l : splitLines(reference.text)) {
      ChannelRecord r;
      if (isChannelLine(PARSER2(l, r), r)) reread.push_back(r);
    }
    ASSERT_EQ(sorted.channels, reread);
  }
}

// The time it takes is shown by the sorts benchmark.
TEST(ChannelSort, CountsThePassesOfALongFileWithoutMakingThem) {
  std::string file;
  // Channels run from 999 down to 0, twenty times over. The last line, i = 19999, is channel 0,
  // which is why N19999 must head the result.
  for (int i = 0; i < 20000; ++i) file += line(999 - i % 1000, "N" + std::to_string(i));
  int progressCalls = 0;
  const SortedChannelFile sorted = sortChannelFile(file, [&] { ++progressCalls; });
  EXPECT_GT(progressCalls, 5);
  ASSERT_EQ(sorted.channels.size(), 1000u);
  EXPECT_EQ(sorted.channels.front().nameText, "N19999    ");
  // Each pass settles just one more channel at the end, first 999, then 998. After 999 passes
  // channel 1 is in place, and the thousandth only drops the repeated 0s and swaps nothing.
  EXPECT_EQ(sorted.passes, 1000);
}

}  // namespace
}  // namespace talvor
