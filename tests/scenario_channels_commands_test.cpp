// The memory-channel commands through the scripted runner against the receiver emulator:
// what the receiver gets, the files left behind and the rows that show.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/files_support.h"
#include "tests/support/script_support.h"

namespace talvor::testing {
namespace {

// The third line names the model. Tests that need channels above 439 pass this as TALVOR.CFG;
// those without it get the model whose last channel is 439.
const std::string kR8B = "COM1\r\n0,note\r\nR8B\r\nLOCAL\r\n";
const std::string kHeader =
    " CH,HZ,SYNC,MEMLOCK,NBLANK,AGC,GAIN,NOTCH,ANT,MODE, BW,  FREQMHZ,   NAME";

// The block read requests among the lines sent.
std::vector<std::string> blockRequests(const std::string& out) {
  // The requests are kept in the order sent and without the "> " mark, so a test can compare them
  // whole, blanks included.
  std::vector<std::string> requests;
  for (const std::string& line : linesOf(sentLines(out)))
    if (line.rfind("> BR", 0) == 0) requests.push_back(line.substr(2));
  return requests;
}

// The first request is spelled unlike the others, "BR000, 9", and the rest follow as "BR 10, 19"
// and so on. The highest channel has to end in 9, as 439 and 999 do, because each request spans
// ten channels.
std::vector<std::string> expectedRequests(int highest) {
  std::vector<std::string> requests = {"BR000, 9"};
  for (int s = 10; s <= highest; s += 10)
    requests.push_back("BR " + std::to_string(s) + ", " + std::to_string(s + 9));
  return requests;
}

// The last printing of row `row` (from `row N` or `screen`), its 80 characters.
std::string lastRow(const std::string& out, int row) {
  // Rows are printed with two digits, so row 5 is looked for as "05|". A line needs the tag of 3,
  // the 80 characters and one more to count, 84 in all. Later matches overwrite earlier ones, and
  // a row that was never printed gives an empty string.
  const std::string tag = (row < 10 ? "0" : "") + std::to_string(row) + "|";
  std::string found;
  for (const std::string& line : linesOf(out))
    if (line.rfind(tag, 0) == 0 && line.size() >= 84) found = line.substr(3, 80);
  return found;
}

// The sent lines other than the status requests.
std::vector<std::string> sentBesidesReports(const std::string& out) {
  // Status requests go out between the commands in numbers that depend on the running time, so
  // they would upset any exact comparison.
  std::vector<std::string> sent;
  for (const std::string& line : linesOf(sentLines(out)))
    if (line != "> RA") sent.push_back(line);
  return sent;
}

// Each script begins by starting the program and letting it wake the receiver. The wake-up sends
// five lines other than status requests, which is why later checks skip the first five.
const char* const kStartUp = "start\nrun 3\nsent\n";

// Answers the file question after half a second and then runs on for the given time, which has to
// cover the sending of the channels. Row 22 is printed because messages about the file appear
// there.
std::string storeMem(const std::string& file, double seconds = 20) {
  return std::string(kStartUp) + "line STORE MEM\nrun 0.5\nline " + file + "\nrun " +
         std::to_string(seconds) + "\nrow 22\nsent\n";
}

// One channel of the round trip: the fields as a channel file gives them, and the backup line
// the receiver's copy must come back as.
struct Channel {
  int number;
  std::string fileFields;
  std::string backupFields;
};

// In each table the first text goes into the channel file and the second is what the backup must
// show, so the pairs spell out the changes on the way: upper case, padding, five decimals, names
// cut to seven characters and freed of quotes.
std::vector<Channel> roundTripChannels() {
  // The numbers must ascend without repeats, as the expected backup is built in this order. They
  // take in the edges of the ten-channel blocks, the step from 439 to 440 and both ends, 0 and
  // 999.
  const std::vector<int> numbers = {0,   1,   2,   9,   10,  11,  19,  20,  21,  55,  99,
                                    100, 101, 250, 439, 440, 500, 640, 777, 901, 998, 999};
  const char* units[][2] = {{"M", "M"}, {"k", "K"}};
  const char* onOff[][2] = {{"ON", "ON "}, {"OFF", "OFF"}};
  const char* blanker[][2] = {{"OFF", "OFF"}, {"N", "N  "}, {"W", "W  "}};
  const char* agc[][2] = {{"F", "F  "}, {"S", "S  "}, {"OFF", "OFF"}};
  const char* gain[][2] = {{"NONE", "NONE"}, {"PRE", "PRE "}, {"ATTN", "ATTN"}};
  const char* antenna[][2] = {{"1", "1  "}, {"2", "2  "}, {"VHF", "VHF"}};
  const char* mode[][2] = {{"LSB", "LSB "}, {"USB", "USB "}, {"RTTY", "RTTY"},
                           {"CW", "CW  "},  {"FM", "FM  "},  {"AM", "AM  "}};
  const char* bandwidth[] = {"0.5", "1.8", "2.3", "4.0", "6.0"};
  const char* frequency[][2] = {{"0.15", "  0.15000"},     {"1.8", "  1.80000"},
                                {" 7.1", "  7.10000"},     {"9.58", "  9.58000"},
                                {"14.23456", " 14.23456"}, {"29.99999", " 29.99999"},
                                {"3.3333", "  3.33330"}};
  const char* name[][2] = {{"BBC", "BBC    "}, {"voa wx", "VOA WX "},  {"ABCDEFGHIJ", "ABCDEFG"},
                           {"", "       "},    {"\"R 7\"", "R 7    "}, {"SEVEN77", "SEVEN77"}};
  std::vector<Channel> channels;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // The index is i * step + i / 3, wrapped to the table's size: for i = 4 and step 1 in a table
    // of two, (4 + 1) % 2 = 1 picks the second row. The table has to come in by reference, since
    // sizeof on a pointer would give a wrong size.
    auto pick = [i](auto& table, std::size_t step) -> const auto& {
      return table[(i * step + i / 3) % (sizeof table / sizeof table[0])];
    };
    const auto& u = pick(units, 1);
    const auto& sync = pick(onOff, 1);
    const auto& lock = pick(onOff, 3);
    const auto& nb = pick(blanker, 1);
    const auto& a = pick(agc, 2);
    const auto& g = pick(gain, 1);
    const auto& notch = pick(onOff, 5);
    const auto& ant = pick(antenna, 2);
    const auto& m = pick(mode, 1);
    const char* bw = bandwidth[i % 5];
    const auto& f = pick(frequency, 1);
    const auto& n = pick(name, 1);
    Channel c;
    c.number = numbers[i];
    c.fileFields = std::string(u[0]) + "," + sync[0] + "," + lock[0] + "," + nb[0] + "," + a[0] +
                   "," + g[0] + "," + notch[0] + "," + ant[0] + "," + m[0] + "," + bw + "," + f[0] +
                   "," + n[0];
    // The blanks after the commas belong to the backup's fixed columns and are compared exactly.
    c.backupFields = std::string(", ") + u[1] + ", " + sync[1] + ",    " + lock[1] + ",   " +
                     nb[1] + "," + a[1] + "," + g[1] + ",  " + notch[1] + "," + ant[1] + "," +
                     m[1] + "," + bw + "," + f[1] + "," + n[1];
    channels.push_back(c);
  }
  return channels;
}

// Takes 0 to 999 only: with a fourth digit the unsigned 3 - text.size() would wrap round to a huge
// count of blanks.
std::string threeDigits(int n) {
  std::string text = std::to_string(n);
  return std::string(3 - text.size(), ' ') + text;
}

// Stores a shuffled file in the emulated receiver, then backs the memories up in the same run, so
// each field passes through the receiver's own coding and back before it is compared.
TEST(MemoryChannels, StoredFileComesBackInTheBackup) {
  const std::vector<Channel> channels = roundTripChannels();
  // Out of order, with headers, a line that a later one for its channel replaces, and a
  // line that is no channel line.
  std::string file = kHeader + "\r\n";
  // Channel 55 comes again further down, and that later line must win. The name EARLIER makes it
  // easy to see whether this one survived.
  file += "55,M,OFF,OFF,OFF,F,NONE,OFF,1,AM,6.0,5.0,EARLIER\r\n";
  for (std::size_t i = channels.size(); i-- > 0;) {
    // 7 and the 22 channels share no factor, so i * 7 modulo 22 visits each channel exactly once.
    // A channel count divisible by 7 would leave some out.
    const std::size_t k = (i * 7) % channels.size();
    file += std::to_string(channels[k].number) + "," + channels[k].fileFields + "\r\n";
    if (i % 10 == 0) file += kHeader + "\r\nnot a channel\r\n";
  }

  const ScriptResult result =
      runScript(storeMem("CHANNELS.TXT", 60) + "line BACKUP\nrun 150\nsent\nrow 21\n",
                {{"TALVOR.CFG", kR8B}, {"CHANNELS.TXT", file}});
  ASSERT_EQ(result.status, 0) << result.out << result.err;

  std::vector<std::string> expected;
  for (std::size_t i = 0; i < channels.size(); ++i) {
    // The backup repeats its heading before each ten channels written, counted by entries and not
    // by channel numbers.
    if (i % 10 == 0) expected.push_back(kHeader);
    expected.push_back(threeDigits(channels[i].number) + channels[i].backupFields);
  }
  EXPECT_EQ(linesOf(fileIn(result, "R8BACKUP.SAV")), expected);
  // Each block is asked for, up to 999, whether or not channels were stored in it.
  EXPECT_EQ(blockRequests(result.out), expectedRequests(999));
  // linesOf drops the line ends, so CR LF has to be looked for in the raw contents.
  EXPECT_NE(fileIn(result, "R8BACKUP.SAV").find("\r\n"), std::string::npos);

  // The channel file itself is left sorted, one line per channel.
  const std::vector<std::string> sorted = linesOf(fileIn(result, "CHANNELS.TXT"));
  // 22 channels and the headings before the 1st, 11th and 21st make 25 lines.
  ASSERT_EQ(sorted.size(), channels.size() + 3);
  EXPECT_EQ(sorted[0], kHeader);
  EXPECT_EQ(sorted[11], kHeader);
  // The sorted channel file sets numbers its own way, " 0 ,", where the backup has "  0,".
  EXPECT_EQ(sorted[1].substr(0, 4), " 0 ,");
  EXPECT_EQ(sorted.back().substr(0, 4), "999,");
  EXPECT_EQ(fileIn(result, "CHANNELS.TXT").find("EARLIER"), std::string::npos);
}

TEST(MemoryChannels, BackupOfAnR8aEndsAtChannel439AndAsksBeforeOverwriting) {
  const std::string old = kHeader +
                          "\r\n  5, M, OFF,    OFF,   OFF,F  ,NONE,  OFF,1  ,AM  ,6.0,"
                          "  9.58000,BBC    \r\n";
  // N keeps the old file and reads nothing; an answer other than Y or N asks again.
  const ScriptResult refused = runScript(std::string(kStartUp) +
                                             "line BACKUP\nrun 0.5\nrow 21\nline X\nrun 0.5\n"
                                             "row 21\nline N\nrun 1\nsent\n",
                                         {{"R8BACKUP.SAV", old}});
  ASSERT_EQ(refused.status, 0) << refused.out;
  // The last printing of row 21 comes after the answer X, so this shows that the question was put
  // a second time.
  EXPECT_NE(
      lastRow(refused.out, 21).find("DO YOU REALLY WANT TO OVERWRITE FILE R8BACKUP.SAV (Y/N)?>"),
      std::string::npos);
  EXPECT_TRUE(blockRequests(refused.out).empty());
  EXPECT_EQ(fileIn(refused, "R8BACKUP.SAV"), old);

  // Row 22 is printed after each of 80 seconds, so the message is caught whenever it shows, and
  // the whole reading fits into that time.
  std::string watch;
  for (int i = 0; i < 80; ++i) watch += "run 1\nrow 22\n";
  const ScriptResult done =
      runScript(std::string(kStartUp) + "line BACKUP\nrun 0.5\nline Y\n" + watch + "sent\n",
                {{"R8BACKUP.SAV", old}});
  ASSERT_EQ(done.status, 0) << done.out;
  // No TALVOR.CFG is given, so the reading stops at 439: 44 requests, the last one "BR 430, 439".
  EXPECT_EQ(blockRequests(done.out), expectedRequests(439));
  // Every memory is empty, as after a lost memory battery: the only backup is kept.
  EXPECT_EQ(fileIn(done, "R8BACKUP.SAV"), old);
  EXPECT_NE(done.out.find("22|           NO STORED CHANNELS IN RADIO- R8BACKUP.SAV KEPT "),
            std::string::npos);
}

TEST(MemoryChannels, InterruptedBackupLeavesTheOldFileWhole) {
  const std::string old = kHeader +
                          "\r\n  5, M, OFF,    OFF,   OFF,F  ,NONE,  OFF,1  ,AM  ,6.0,"
                          "  9.58000,BBC    \r\n";
  // The script ends ten seconds after the Y, with the reading still under way. The old file must
  // be intact byte for byte, so nothing may be written over it before the reading is complete.
  const ScriptResult result = runScript(
      std::string(kStartUp) + "line BACKUP\nrun 0.5\nline Y\nrun 10\n", {{"R8BACKUP.SAV", old}});
  ASSERT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(fileIn(result, "R8BACKUP.SAV"), old);
}

TEST(MemoryChannels, BackupFromASilentReceiverKeepsTheOldFile) {
  const std::string old = kHeader +
                          "\r\n  5, M, OFF,    OFF,   OFF,F  ,NONE,  OFF,1  ,AM  ,6.0,"
                          "  9.58000,BBC    \r\n";
  // The receiver falls silent only after the normal start-up, so the backup begins as usual and
  // then gets no data. Permission to overwrite was given, yet the missing answers must not cost
  // the old file.
  const ScriptResult result =
      runScript(std::string(kStartUp) + "radio answer off\nline BACKUP\nrun 0.5\nline Y\nrun 80\n",
                {{"R8BACKUP.SAV", old}});
  ASSERT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(fileIn(result, "R8BACKUP.SAV"), old);
}

// The three questions come one after another, for the lower channel, the upper channel and the
// file; row 21 is printed before each answer to catch its text.
TEST(MemoryChannels, ReadMemAsksForTheRangeAndTheFile) {
  const std::string script = std::string(kStartUp) +
                             "line READ MEM\nrun 0.5\nrow 21\nline 5\nrun 0.5\nrow 21\nline 7\n"
                             "run 0.5\nrow 21\nline OUT.SAV\nrun 3\nsent\n";
  const ScriptResult result = runScript(script);
  ASSERT_EQ(result.status, 0) << result.out;
  // The range goes out in one request with the numbers as typed, not in the blocks of ten that the
  // backup uses.
  EXPECT_EQ(blockRequests(result.out), std::vector<std::string>{"BR5,7"});
  EXPECT_NE(result.out.find("LOWER CHANNEL>"), std::string::npos);
  EXPECT_NE(result.out.find("UPPER CHANNEL>"), std::string::npos);
  EXPECT_NE(result.out.find("NAME OF OUTPUT FILE>"), std::string::npos);
}

TEST(MemoryChannels, ReadMemAsksNothingPastTheModelsLastChannel) {
  struct Case {
    const char* config;
    const char* lower;
    const char* upper;
    std::vector<std::string> requests;
  };
  // A bound outside the model's channels is moved to the nearest valid one: 99999 becomes 999, -5
  // becomes 0 and 1E9, read as a number, becomes 439. A replaced bound is sent with a blank before
  // it, while one that was typed within range goes out as it was typed.
  const std::vector<Case> cases = {
      {"COM1\r\n0,note\r\nR8B\r\nLOCAL\r\n", "990", "99999", {"BR990, 999"}},
      {"COM1\r\n0,note\r\nR8A\r\nLOCAL\r\n", "-5", "3", {"BR 0,3"}},
      {"COM1\r\n0,note\r\nR8A\r\nLOCAL\r\n", "435", "1E9", {"BR435, 439"}},
  };
  for (const Case& c : cases) {
    const ScriptResult result =
        runScript(std::string(kStartUp) + "line READ MEM\nrun 0.5\nline " + c.lower + "\nline " +
                      c.upper + "\nline OUT.SAV\nrun 5\nsent\n",
                  {{"TALVOR.CFG", c.config}});
    ASSERT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(blockRequests(result.out), c.requests) << c.lower << " " << c.upper;
  }
}

TEST(MemoryChannels, ReadMemAsksBeforeOverwritingAndRefusesTheProgramsFiles) {
  const std::string old = "OLD CONTENTS\r\n";
  // Leaves the script at the question for the output file, with the range 5 to 7 already answered.
  const std::string start = std::string(kStartUp) + "line READ MEM\nrun 0.5\nline 5\nline 7\n";
  // Two files that belong to the program and one ordinary file, so the refusal and the overwriting
  // question can be told apart.
  const std::map<std::string, std::string> files = {
      {"TALVOR.CFG", kR8B}, {"SUNITS.R8A", "S1,10\r\n"}, {"OUT.SAV", old}};
  // A refused name leaves the question open, so the next line is taken as another name. The first
  // is typed in lower case and must still be recognised as the configuration file.
  const ScriptResult refused = runScript(start +
                                             "line talvor.cfg\nrun 0.5\nrow 22\nrun 2\n"
                                             "line SUNITS.R8A\nrun 0.5\nrow 22\nrun 2\n"
                                             "line OUT.SAV\nrun 0.5\nrow 21\nline N\nrun 1\nsent\n",
                                         files);
  ASSERT_EQ(refused.status, 0) << refused.out;
  EXPECT_NE(
      refused.out.find("22|           TALVOR.CFG IS A FILE OF THE PROGRAM- CHOOSE ANOTHER NAME"),
      std::string::npos)
      << refused.out;
  EXPECT_NE(
      refused.out.find("22|           SUNITS.R8A IS A FILE OF THE PROGRAM- CHOOSE ANOTHER NAME"),
      std::string::npos);
  EXPECT_NE(lastRow(refused.out, 21).find("DO YOU REALLY WANT TO OVERWRITE FILE OUT.SAV (Y/N)?>"),
            std::string::npos);
  // The file is settled before the receiver is asked for anything: neither the two refusals nor
  // the N may cause a request.
  EXPECT_TRUE(blockRequests(refused.out).empty());
  EXPECT_EQ(fileIn(refused, "OUT.SAV"), old);
  EXPECT_EQ(fileIn(refused, "TALVOR.CFG"), kR8B);

  // The same start with Y in place of N now reads the range, which shows that it was the answer
  // that held it back.
  const ScriptResult done =
      runScript(start + "line OUT.SAV\nrun 0.5\nline Y\nrun 3\nsent\n", files);
  ASSERT_EQ(done.status, 0) << done.out;
  EXPECT_EQ(blockRequests(done.out), std::vector<std::string>{"BR5,7"});
}

// Only the number, frequency and name vary, so the flag bytes sent are the same for each such line
// and k71 and k958 can stand for them.
std::string simpleLine(int channel, const std::string& frequency, const std::string& name) {
  return std::to_string(channel) + ",M,OFF,OFF,OFF,F,NONE,OFF,1,AM,6.0," + frequency + "," + name +
         "\r\n";
}

// Flags A 10h (MHz), B 20h (fast AGC), C 2Ch (antenna 1, AM, 6.0); 9.58 and 7.1 MHz.
const std::string k958 = "<10><00><80><95><00> ,";
// Between flags A and B stand four bytes, two decimal digits each, lowest pair first, in steps of
// 10 Hz. 9.58 MHz is 00958000 and goes out as 00 80 95 00; 7.1 MHz is 00710000 and goes out as 00
// 00 71 00, where 71h prints as q. In the same way flag B, 20h, prints as a blank and flag C, 2Ch,
// as a comma.
const std::string k71 = "<10><00><00>q<00> ,";

TEST(MemoryChannels, StoreSortsTheFileAndPassesOverTheChannelsBetween) {
  const std::string file = simpleLine(7, "9.58", "SEVEN") + simpleLine(3, "7.1", "FIRST") +
                           simpleLine(3, "7.1", "THREE") + simpleLine(12, "9.58", "TWELVE");
  const ScriptResult result = runScript(std::string(kStartUp) +
                                            "line STORE MEM\nrun 0.5\nline CHANNELS.TXT\n"
                                            "run 0.4\nrow 21\nrun 20\nsent\nrow 21\n"
                                            "line STORE MEM\nrun 0.5\nline CHANNELS.TXT\n"
                                            "run 0.4\nrow 21\n",
                                        {{"CHANNELS.TXT", file}});
  ASSERT_EQ(result.status, 0) << result.out;
  const std::vector<std::string> sent = sentBesidesReports(result.out);
  // One BS names the first channel and the data then runs on without further numbers, so each
  // channel not in the file needs a 7Fh to step over it: three for 4 to 6 and four for 8 to 11.
  // One too few would store SEVEN in the wrong memory. Names are filled to seven characters and }
  // ends the data.
  const std::vector<std::string> expected = {
      "> BS 3",
      "> " + k71 + "THREE  <7f><7f><7f>" + k958 + "SEVEN  <7f><7f><7f><7f>" + k958 + "TWELVE }"};
  EXPECT_EQ(std::vector<std::string>(sent.begin() + 5, sent.end()), expected);
  const std::vector<std::string> sorted = linesOf(fileIn(result, "CHANNELS.TXT"));
  // The heading and three channels; of the two lines for channel 3 only the later, THREE, is left.
  ASSERT_EQ(sorted.size(), 4u);
  EXPECT_EQ(sorted[1],
            " 3 , M, OFF,    OFF,   OFF,F  ,NONE,  OFF,1  ,AM  ,6.0,  7.10000,THREE     ");
  EXPECT_EQ(sorted[2].substr(0, 4), " 7 ,");
  EXPECT_EQ(sorted[3].substr(0, 4), " 12,");
  // Two passes: "WORKING" at column 12, then 13, where it stays while the channels go out.
  // Loading the file again, now sorted, takes one pass, its mark at column 12 again.
  std::vector<std::string> rows21;
  for (const std::string& line : linesOf(result.out))
    if (line.rfind("21|", 0) == 0) rows21.push_back(line.substr(3, 80));
  // Row 21 is printed during the first load, after the sending is over, when it must be blank
  // again, and during the second load.
  ASSERT_EQ(rows21.size(), 3u);
  EXPECT_EQ(rows21[0].substr(0, 20), "            WORKING ");
  EXPECT_EQ(rows21[1], std::string(80, ' '));
  EXPECT_EQ(rows21[2].substr(0, 20), "           WORKING  ");
}

TEST(MemoryChannels, StoreKeepsTheOriginalFileAndALoneCrEndsALine) {
  // Two lines joined by a lone CR are two channels; the duplicate and the line the sort passes
  // over are gone from the rewritten file but stay in the copy kept beside it.
  const std::string file = simpleLine(7, "9.58", "SEVEN") + "not a channel\r\n" +
                           "5,M,OFF,OFF,OFF,F,NONE,OFF,1,AM,6.0,7.1,FIVE\r" +
                           simpleLine(4, "7.1", "FOUR") + simpleLine(7, "7.1", "LATER");
  // Loads the same file twice in one run, the second time as the first load left it.
  const std::string script =
      storeMem("MINE.TXT") + "line STORE MEM\nrun 0.5\nline MINE.TXT\nrun 20\n";
  const ScriptResult result = runScript(script, {{"MINE.TXT", file}});
  ASSERT_EQ(result.status, 0) << result.out;
  const std::vector<std::string> sorted = linesOf(fileIn(result, "MINE.TXT"));
  // A heading and the channels 4, 5 and 7; the second line for channel 7 has replaced the first.
  ASSERT_EQ(sorted.size(), 4u);
  EXPECT_EQ(sorted[1].substr(0, 4), " 4 ,");
  EXPECT_EQ(sorted[2].substr(0, 4), " 5 ,");
  EXPECT_EQ(sorted[3].substr(0, 4), " 7 ,");
  EXPECT_NE(sorted[3].find("LATER"), std::string::npos);
  // The second load kept the sorted file as it found it: each load replaces the copy.
  EXPECT_EQ(fileIn(result, "MINE.TXT.BAK"), fileIn(result, "MINE.TXT"));

  // With a single load the copy holds the file as given, with its duplicate, its stray line and
  // its lone CR.
  const ScriptResult once = runScript(storeMem("MINE.TXT"), {{"MINE.TXT", file}});
  ASSERT_EQ(once.status, 0) << once.out;
  EXPECT_EQ(fileIn(once, "MINE.TXT.BAK"), file);
}

TEST(MemoryChannels, FileNamesAreFoundWhateverTheirLetterCase) {
  // The typed name arrives upper-cased; the file on disk keeps its lower case.
  const ScriptResult result =
      runScript(storeMem("my channels.txt"), {{"my channels.txt", simpleLine(3, "7.1", "")}});
  ASSERT_EQ(result.status, 0) << result.out;
  const std::vector<std::string> sent = sentBesidesReports(result.out);
  ASSERT_GE(sent.size(), 2u);
  // A store ends with the BS line and then the data, so the channel to start from is in the last
  // line but one.
  EXPECT_EQ(sent[sent.size() - 2], "> BS 3");
}

TEST(MemoryChannels, ChannelZeroThenFivePassesOverFour) {
  const ScriptResult result = runScript(
      storeMem("CH.TXT"), {{"CH.TXT", simpleLine(0, "7.1", "") + simpleLine(5, "7.1", "")}});
  ASSERT_EQ(result.status, 0) << result.out;
  const std::vector<std::string> sent = sentBesidesReports(result.out);
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[sent.size() - 2], "> BS 0");
  // Channels 1 to 4 lie between the two, hence four 7Fh. An empty name is sent as seven blanks, so
  // the receiver still gets a name of full length.
  EXPECT_EQ(sent.back(), "> " + k71 + "       <7f><7f><7f><7f>" + k71 + "       }");
}

TEST(MemoryChannels, GarbageLinesArePassedOver) {
  // The length of 10 is given because the text begins with a zero byte, at which a plain literal
  // would end.
  std::string file = std::string("\x00\x01\x02,\xff,,\x80\r\n", 10);
  // Very long lines, one without a comma and one of nothing else, must neither stop the reading
  // nor hide the good lines after them.
  file += std::string(10000, 'A') + "\r\n";
  file += std::string(10000, ',') + "\n";
  file += "1,2,3\r\n";
  file += simpleLine(4, "9.58", "FOUR");
  file += "5,M,OFF,OFF,OFF,F,NONE,OFF,1,AM,6.0,9.58,A,B\r\n";     // 13 commas
  file += "6,M,,OFF,OFF,F,NONE,OFF,1,AM,6.0,9.58,EMPTY\r\n";      // empty third field
  file += "7,M,OFF,OFF,OFF,F,NONE,OFF,1,AM,6.0,123.4,HIGH\r\n";   // 100 MHz or more
  file += "8,,OFF,OFF,OFF,F,NONE,OFF,1,AM,6.0,9.58,NOUNITS\r\n";  // empty units, not first
  file += "1234,M,OFF,OFF,OFF,F,NONE,OFF,1,AM,6.0,9.58,BIG\r\n";
  file += simpleLine(2, "7.1", "TWO");
  // A control byte is dropped from the name; DEL would end it and becomes a blank.
  file += "9,M,OFF,OFF,OFF,F,NONE,OFF,1,AM,6.0,9.58,\x01\x7f\r\n";
  const ScriptResult result = runScript(storeMem("JUNK.TXT"), {{"JUNK.TXT", file}});
  ASSERT_EQ(result.status, 0) << result.out << result.err;
  const std::vector<std::string> sent = sentBesidesReports(result.out);
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[sent.size() - 2], "> BS 2");
  // Only channels 2, 4 and 9 are left. The single 7Fh passes over 3, and the four pass over 5 to
  // 8, whose lines were each refused for one fault; had one of them been accepted, its data would
  // stand there instead.
  EXPECT_EQ(sent.back(),
            "> " + k71 + "TWO    <7f>" + k958 + "FOUR   <7f><7f><7f><7f>" + k958 + "       }");
  const std::vector<std::string> sorted = linesOf(fileIn(result, "JUNK.TXT"));
  ASSERT_EQ(sorted.size(), 4u);
  EXPECT_EQ(sorted[1].substr(0, 4), " 2 ,");
  EXPECT_EQ(sorted[2].substr(0, 4), " 4 ,");
  EXPECT_EQ(sorted[3].substr(0, 4), " 9 ,");
}

TEST(MemoryChannels, FileWithoutChannelLinesIsLeftAsItIs) {
  const std::string file = kHeader + "\r\nnothing here\r\n";
  const ScriptResult result = runScript(storeMem("EMPTY.TXT", 0.5), {{"EMPTY.TXT", file}});
  // Half a second is enough here, since no channels are to be sent.
  ASSERT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(lastRow(result.out, 22).substr(14, 24), "NO CHANNEL LINES IN FILE");
  // The file must not be rewritten with nothing but a heading when the sort finds no channels in
  // it.
  EXPECT_EQ(fileIn(result, "EMPTY.TXT"), file);
  EXPECT_EQ(sentBesidesReports(result.out).size(), 5u);  // the wake-up alone
}

TEST(MemoryChannels, MissingFileIsReported) {
  const ScriptResult result = runScript(storeMem("NONE.TXT", 0.5));
  ASSERT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(lastRow(result.out, 22).substr(14, 19), "FILE DOES NOT EXIST");
  // A missing file is reported before anything goes to the receiver, so only the five wake-up
  // lines are there.
  EXPECT_EQ(sentBesidesReports(result.out).size(), 5u);
}

// BC occurs in the names of channels 5, 8 and 12 but not in that of 7. Channel 8 has a comma
// inside its name, which a plain split at commas would cut short.
const std::string kBackup =
    kHeader + "\r\n" +
    "  5, M, OFF,    OFF,   OFF,F  ,NONE,  OFF,1  ,AM  ,6.0,  9.58000,BBC WS \r\n"
    "  7, M, OFF,    OFF,   OFF,F  ,NONE,  OFF,1  ,AM  ,6.0,  9.58000,VOA    \r\n"
    "  8, M, OFF,    OFF,   OFF,F  ,NONE,  OFF,1  ,AM  ,6.0,  9.58000,A,BC   \r\n"
    " 12, M, OFF,    OFF,   OFF,F  ,NONE,  OFF,1  ,AM  ,6.0,  9.58000,ABC    \r\n";

// CTF also begins with a C but recalls no channel, so it is left out by its full text.
std::vector<std::string> recalls(const std::string& out) {
  std::vector<std::string> channels;
  for (const std::string& line : linesOf(sentLines(out)))
    if (line.rfind("> C", 0) == 0 && line != "> CTF") channels.push_back(line.substr(2));
  return channels;
}

TEST(MemoryChannels, GoFindsNamesAndEqualsContinuesAfterTheLastHit) {
  // GOBBC skips its third character and searches for "BC"; the name holding a comma is found
  // under its own channel.
  const std::string script = std::string(kStartUp) +
                             "line GOBBC\nrun 1\nrow 21\nline =\nrun 1\nline =\nrun 1\n"
                             "line =\nrun 1\nsent\nline ZZZ\nrun 1\nrow 20\nrun 2\nrow 21\n"
                             "line\nrun 1\nrow 20\n";
  const ScriptResult result = runScript(script, {{"R8BACKUP.SAV", kBackup}});
  ASSERT_EQ(result.status, 0) << result.out;
  // One search and three continuations: 5, 8, 12 and then 5 again, so the search goes back to the
  // top after the last hit.
  EXPECT_EQ(recalls(result.out), (std::vector<std::string>{"C5", "C8", "C12", "C5"}));
  // Keeps the first such row only, the one belonging to BC; the later search for ZZZ prints a row
  // of the same form.
  std::string continues;
  for (const std::string& line : linesOf(result.out))
    if (line.rfind("21|", 0) == 0 && continues.empty() && line.find("<=>") != std::string::npos)
      continues = line.substr(3, 80);
  EXPECT_EQ(continues.substr(12, 30), "<=> CONTINUES SEARCH FOR \"BC\" ");
  // Row 20 is printed twice, and it is enough that one of the two shows the message.
  bool notFound = false;
  for (const std::string& line : linesOf(result.out))
    notFound = notFound || line.rfind("20|            STRING NOT FOUND", 0) == 0;
  EXPECT_TRUE(notFound);
  // Even a search without a hit becomes the one that = would continue.
  EXPECT_NE(lastRow(result.out, 21).find("<=> CONTINUES SEARCH FOR \"ZZZ\""), std::string::npos);
}

TEST(MemoryChannels, GoSendsNothingButAChannelNumberFromTheFile) {
  // Channel fields that carry more than a number are passed over: nothing of them may reach
  // the receiver, above all not a CR and a command of their own.
  const std::string file =
      kHeader + "\r\n" +
      "5\rPF, M, OFF,    OFF,   OFF,F  ,NONE,  OFF,1  ,AM  ,6.0,  9.58000,BBC    \r\n"
      "5\x1bPF, M, OFF,    OFF,   OFF,F  ,NONE,  OFF,1  ,AM  ,6.0,  9.58000,BBC    \r\n"
      "5 PF, M, OFF,    OFF,   OFF,F  ,NONE,  OFF,1  ,AM  ,6.0,  9.58000,BBC    \r\n"
      " 3 , M, OFF,    OFF,   OFF,F  ,NONE,  OFF,1  ,AM  ,6.0,  9.58000,BBC    \r\n";
  // Searches and then continues once. All four names match, but only channel 3 has a clean number,
  // so both hits must be that one.
  const ScriptResult result =
      runScript(std::string(kStartUp) + "line GO BBC\nrun 1\nline =\nrun 1\nsent\n",
                {{"R8BACKUP.SAV", file}});
  ASSERT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(recalls(result.out), (std::vector<std::string>{"C3", "C3"}));
  // Goes over everything sent, not only the recalls, as the text after the 5 could also go out as
  // a line of its own.
  for (const std::string& line : linesOf(sentLines(result.out)))
    EXPECT_EQ(line.find("PF"), std::string::npos) << line;
}

TEST(MemoryChannels, GoWithoutBackupFileSaysSo) {
  const ScriptResult result = runScript(std::string(kStartUp) + "line GO BBC\nrun 1\nrow 14\n");
  ASSERT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(lastRow(result.out, 14).substr(14, 56),
            "FILE R8BACKUP.SAV DOES NOT EXIST- USE THE BACKUP COMMAND");
  // Without the file there is nothing to search, and no channel may be recalled.
  EXPECT_TRUE(recalls(result.out).empty());
}

TEST(MemoryChannels, ChannelDataStoresOneChannelForEachConfirmedForm) {
  std::string script = std::string(kStartUp) + "line CHD\nrun 0.5\n";
  // Nine empty lines accept what the form offers for the fields from the units to the mode,
  // leaving the bandwidth, the frequency and the name to be typed.
  std::string keys;
  for (int i = 0; i < 9; ++i) keys += "line\n";
  script += "line 5\n" + keys + "line 1.8\nline 7.1\nline SEVEN77\nrun 0.2\nline Y\nrun 1\n";
  script += "line\nrun 0.5\n";  // Enter: another form
  // The second form leaves the bandwidth at Enter too. Its flag C must again be 29h, so the 1.8
  // typed in the first form still holds.
  script += "line 6\n" + keys + "line\nline 7.1\nline\nrun 0.2\nline Y\nrun 1\n";
  script += "line N\nrun 2\nsent\nrow 20\n";
  const ScriptResult result = runScript(script);
  ASSERT_EQ(result.status, 0) << result.out;
  // Flags B 30h: AGC slow, as the receiver reported it; C 29h: antenna 1, AM, 1.8.
  const std::string bytes = "<10><00><00>q<00>0)";
  const std::vector<std::string> sent = sentBesidesReports(result.out);
  // Each confirmed form sends its own BS and data. The number follows BS directly as typed, unlike
  // the "BS 3" of a stored file, and an empty name goes out as a single 7Fh in place of seven
  // characters.
  const std::vector<std::string> expected = {"> BS5", "> " + bytes + "SEVEN77}", "> BS6",
                                             "> " + bytes + "<7f>}"};
  EXPECT_EQ(std::vector<std::string>(sent.begin() + 5, sent.end()), expected);
  // After N the program is back at its command prompt and no third form has been sent.
  EXPECT_NE(lastRow(result.out, 20).find("COMMAND>"), std::string::npos);
}

}  // namespace
}  // namespace talvor::testing
