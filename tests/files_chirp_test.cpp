// talvor-files chirp-in and chirp-out: the generic CSV's memories into channel files STORE
// MEM loads, and back.
#include <gtest/gtest.h>

#include "channels/channel_file_parser.h"
#include "platform/files.h"
#include "tests/support/files_support.h"
#include "tests/support/process_support.h"
#include "text/text_helpers.h"
#include "tools/files_chirp_in.h"
#include "tools/files_chirp_out.h"

namespace talvor::testing {
namespace {

// Runs chirp-in and chirp-out on small files and checks the status, the messages and the text they
// write. Input goes to disk through fileWith, chirpIn runs the subcommand, and channelLines reads
// the output back with PARSER2, so a test compares channel records and not raw columns. The round
// trip feeds the CSV from chirp-out to chirp-in and expects the starting channels again. Two tests
// use shared CSV files and are skipped where those are absent.
struct Channels {
  FilesResult result;
  std::string text;
  std::vector<ChannelRecord> records;  // as STORE MEM's own parser reads them
};

// Reads text line by line and keeps a line when isChannelLine accepts PARSER2's answer together
// with the record it filled. A heading line is dropped without a word, so a caller must check the
// number of records to notice a channel line that went missing.
std::vector<ChannelRecord> channelLines(const std::string& text) {
  std::vector<ChannelRecord> records;
  for (const std::string& line : linesOf(text)) {
    ChannelRecord record;
    if (isChannelLine(PARSER2(line, record), record)) {
      // Names are padded with blanks in the channel file. Trimming here lets "BBC WS " from one
      // file equal "BBC WS" from another when whole records are compared.
      record.nameText = trimBlanks(record.nameText);
      records.push_back(record);
    }
  }
  return records;
}

// Puts the given options after the fixed arguments, runs chirp-in and gathers the result. It does
// not check the status itself, so the tests of refused options use it too; a test that expects
// success has to check result.status or the number of records.
Channels chirpIn(const std::string& csv, const std::vector<std::string>& options = {}) {
  const std::string out = makeTempDirectory("chirp-in") + "/CHANNELS.TXT";
  std::vector<std::string> args = {"chirp-in", csv, "--channels", out};
  args.insert(args.end(), options.begin(), options.end());
  Channels c;
  c.result = runSubcommand(files::chirpInCommand, args);
  readFile(out, c.text);
  c.records = channelLines(c.text);
  return c;
}

// Writes the text under the given name and returns the path. The check is EXPECT_TRUE because the
// ASSERT macros return without a value and so cannot stand in a function that returns one.
std::string fileWith(const std::string& name, const std::string& text) {
  const std::string path = makeTempDirectory("chirp-input") + "/" + name;
  EXPECT_TRUE(replaceFile(path, text));
  return path;
}

TEST(ChirpInRealFiles, SixtyMetresGiveFiveUsbChannels) {
  const std::string csv = sharedGenericCsv("US_60m_channels_Dial.csv");
  // An empty path means the shared file was not found. GTEST_SKIP returns from the test, so
  // nothing below runs on the empty name.
  if (csv.empty()) GTEST_SKIP() << "../shared/data/generic-csv is not beside the project";
  const Channels c = chirpIn(csv);
  ASSERT_EQ(c.result.status, 0) << c.result.err;
  // This has to be an ASSERT, because the loop below indexes records 0 to 4 and would read past
  // the end of a shorter list.
  ASSERT_EQ(c.records.size(), 5u);
  // Nine characters with five decimals, padded in front: the blanks belong to the text the parser
  // hands back, so they are compared too.
  const char* const frequencies[] = {"  5.33050", "  5.34650", "  5.35700", "  5.37150",
                                     "  5.40350"};
  for (std::size_t i = 0; i < 5; ++i) {
    // One blank comes before a short number: channel 1 reads back as " 1" and channel 12, further
    // down, as " 12", while 100 fills the field without one.
    EXPECT_EQ(c.records[i].channelText, " " + std::to_string(i + 1));
    EXPECT_EQ(c.records[i].mode, "USB");
    EXPECT_EQ(c.records[i].frequencyText, frequencies[i]);
    EXPECT_EQ(c.records[i].nameText, "60M CH" + std::to_string(i + 1));
  }
  EXPECT_EQ(c.result.err, "read 5 rows: 5 channels written, 0 left out\n");
}

TEST(ChirpInRealFiles, VhfAndUhfGiveNoneAndNameEveryRow) {
  const std::string csv = sharedGenericCsv("Generic_CSV.csv");
  if (csv.empty()) GTEST_SKIP() << "../shared/data/generic-csv is not beside the project";
  const Channels c = chirpIn(csv);
  // Leaving out the whole input still counts as success: the status stays 0 and the reasons go to
  // the error text.
  EXPECT_EQ(c.result.status, 0);
  EXPECT_TRUE(c.text.empty());
  const std::vector<std::string> lines = linesOf(c.result.err);
  // One message for each of the 95 rows and the summary line make 96.
  ASSERT_EQ(lines.size(), 96u);
  // Stops one short of the end, since the last line is the summary. Written as i + 1 < size and
  // not i < size - 1, which would wrap round for an empty list.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    EXPECT_TRUE(lines[i].starts_with("talvor-files chirp-in: row ")) << lines[i];
  EXPECT_TRUE(lines.back().starts_with("read 95 rows: 0 channels written, 95 left out"))
      << lines.back();
}

// Mixes good and bad rows in one file. The row numbers in the messages are line numbers of the
// file, with the header as 1 and the "#" line as 2, so the 2 m channel is row 6. Channels 3, 4, 7
// and 12 survive.
TEST(ChirpIn, TakesWhatTheReceiverHoldsAndNamesTheRest) {
  const std::string csv = fileWith(
      "mine.csv",
      "\xEF\xBB\xBFLocation,Name,Frequency,Mode,Comment\n"
      "# my list\n"
      "3,WWV five,5.000000,AM,\n"
      "4,\"B\xC3\xA2le, CH\",6.1,AM,\n"
      "7,10m fm,29.600000,NFM,\n"
      "8,2m,146.520000,FM,\n"
      "9,dstar,7.1,DV,\n"
      "x,bad,7.1,AM,\n"
      "10,zero,0,AM,\n"
      "11,short,7.1\n"
      "12,mine,7.05,LSB,TALVOR AGC=F ANT=2 NB=W NOTCH=ON GAIN=ATTN BW=1.8 SYNC=ON LOCK=ON HZ=K\n"
      "3,WWV again,5.000000,AM,\n");
  const Channels c = chirpIn(csv);
  ASSERT_EQ(c.result.status, 0) << c.result.err;
  ASSERT_EQ(c.records.size(), 4u);
  EXPECT_EQ(c.records[0].nameText, "WWV AGA");  // the later row for channel 3, cut to 7
  EXPECT_EQ(c.records[0].bandwidth, "6.0");
  // The accent is dropped, the comma becomes a blank beside the one already there, and the
  // capitals "BALE  CH" are cut to seven characters, which loses the H.
  EXPECT_EQ(c.records[1].nameText, "BALE  C");
  EXPECT_EQ(c.records[2].mode, "FM");
  EXPECT_EQ(c.records[2].frequencyText, " 29.60000");
  // This row carries its settings in the Comment column after the word TALVOR. The mode is the
  // exception in the list below: LSB comes from the Mode column.
  const ChannelRecord& mine = c.records[3];
  EXPECT_EQ(mine.channelText, " 12");
  for (const auto& [field, value] :
       std::vector<std::pair<std::string, std::string>>{{mine.agc, "F"},
                                                        {mine.antenna, "2"},
                                                        {mine.noiseBlanker, "W"},
                                                        {mine.notchState, "ON"},
                                                        {mine.gain, "ATTN"},
                                                        {mine.bandwidth, "1.8"},
                                                        {mine.syncState, "ON"},
                                                        {mine.memoryLock, "ON"},
                                                        {mine.units, "K"},
                                                        {mine.mode, "LSB"}})
    EXPECT_EQ(field, value);
  // Each left-out row is named with its own reason, and the replaced row 3 is reported from row
  // 12, the one that took its place.
  for (const char* named :
       {"row 6: 146.520000 MHz is outside 0.1-30 MHz", "row 7: mode DV is not one",
        "row 8: Location x is no channel", "row 9: no frequency",
        "row 10: fewer fields than the header", "row 12: channel 3 again, in place of row 3"})
    EXPECT_NE(c.result.err.find(named), std::string::npos) << named << " in " << c.result.err;
  // The counts must add up: 4 written and 6 left out make the 10 data rows. The three malformed
  // ones are Location x, frequency 0 and the row with too few fields.
  EXPECT_NE(c.result.err.find("read 10 rows: 4 channels written, 6 left out (1 outside 0.1-30 "
                              "MHz, 1 in a mode the receiver lacks, 3 malformed, 1 replaced"),
            std::string::npos)
      << c.result.err;
  // Only line ends and printable ASCII may reach the file. A byte from 0x80 up fails whether char
  // is signed, when it is below 32, or unsigned, when it is above 126.
  for (char ch : c.text) EXPECT_TRUE(ch == '\r' || ch == '\n' || (ch >= 32 && ch <= 126));
}

// With --first the Location numbers are set aside and the rows are numbered in file order: 40
// becomes 100 and 20 becomes 101, not the other way round. Without --bandwidth the width follows
// the mode, 2.3 for USB and 1.8 for CW.
TEST(ChirpIn, NumbersFromFirstAndTakesTheSettingsGiven) {
  const std::string csv = fileWith("mine.csv",
                                   "Location,Name,Frequency,Mode\r\n"
                                   "40,a,7.1,USB\r\n"
                                   "20,b,7.2,CW\r\n");
  const Channels c = chirpIn(csv, {"--first", "100", "--agc", "fast", "--antenna", "VHF"});
  ASSERT_EQ(c.records.size(), 2u);
  EXPECT_EQ(c.records[0].channelText, "100");
  EXPECT_EQ(c.records[1].channelText, "101");
  EXPECT_EQ(c.records[0].bandwidth, "2.3");
  EXPECT_EQ(c.records[1].bandwidth, "1.8");
  EXPECT_EQ(c.records[1].agc, "F");
  EXPECT_EQ(c.records[1].antenna, "VHF");
  // The first element spells out its type because a range-for over a braced list needs one element
  // to deduce from. Channel 1000 is one past 999, the highest number these tests use.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--first", "1000"}, {"--agc", "medium"}, {"--bandwidth", "3"}})
    EXPECT_EQ(chirpIn(csv, bad).result.status, 1) << bad[0];
  // A header that does not begin with Location is refused as a whole, not row by row.
  EXPECT_EQ(chirpIn(fileWith("x.csv", "Name,Location\r\n")).result.status, 1);
}

// The four channels stand in the file as 0, 5, 999, 7 and come out in number order. They are
// chosen to differ in the other settings too, so that a setting lost on the way to the CSV and
// back shows in the last comparison.
TEST(ChirpOut, WritesTheCurrentLayoutAndChirpInGivesTheChannelsBack) {
  const std::string channels =
      fileWith("R8BACKUP.SAV",
               " CH,HZ,SYNC,MEMLOCK,NBLANK,AGC,GAIN,NOTCH,ANT,MODE, BW,  FREQMHZ,   NAME\r\n"
               "  0, K, OFF,    OFF,   N  ,F  ,PRE ,  ON ,2  ,LSB ,2.3,  3.70000,NET    \r\n"
               "  5, M, ON ,    OFF,   OFF,S  ,NONE,  OFF,1  ,AM  ,6.0,  9.41000,BBC WS \r\n"
               "999, M, OFF,    ON ,   W  ,OFF,ATTN,  OFF,VHF,CW  ,0.5, 14.00050,\"CW\"   \r\n"
               "  7, M, OFF,    OFF,   OFF,S  ,OFF ,  OFF,1  ,RTTY,1.8, 10.10000,RTTY   \r\n");
  const std::string dir = makeTempDirectory("chirp-out");
  const FilesResult out =
      runSubcommand(files::chirpOutCommand, {"chirp-out", channels, "--csv", dir + "/out.csv"});
  ASSERT_EQ(out.status, 0) << out.err;
  std::string csv;
  ASSERT_TRUE(readFile(dir + "/out.csv", csv));
  const std::vector<std::string> rows = linesOf(csv);
  // The header and four channels. In number order channel 999 is rows[4], though it is third in
  // the input. Its name is read as CW with a quote after it, which CSV writes as "CW""": doubled
  // inside, then closed.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0],
            "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
            "DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,"
            "RPT2CALL,DVCODE");
  // The generic columns have no place for AGC, antenna, blanker, notch, gain, bandwidth, sync,
  // lock or unit, so these travel in the Comment column. chirp-in reads them there again, which
  // the round trip below depends on.
  EXPECT_EQ(rows[2],
            "5,BBC WS,9.410000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,AM,5.00,,,TALVOR AGC=S "
            "ANT=1 NB=OFF NOTCH=OFF GAIN=NONE BW=6.0 SYNC=ON LOCK=OFF HZ=M,,,,");
  // The channel file's reader keeps the quote a blank follows; the CSV quotes it.
  EXPECT_TRUE(rows[4].starts_with("999,\"CW\"\"\",14.000500,")) << rows[4];
  // Equal counts show that no line feed goes out without a carriage return.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), std::count(csv.begin(), csv.end(), '\r'));
  EXPECT_FALSE(csv.starts_with("\xEF\xBB\xBF"));

  const Channels back = chirpIn(dir + "/out.csv");
  std::string original;
  ASSERT_TRUE(readFile(channels, original));
  // The expected records pass through the same parser and trimming as the result, so differences
  // in padding between the two files do not count.
  std::vector<ChannelRecord> expected = channelLines(original);
  // Compares numbers, not text, and std::stoi skips the blanks in front. It puts the input's 999
  // after its 7, the order in which chirp-out writes them.
  std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
    return std::stoi(a.channelText) < std::stoi(b.channelText);
  });
  EXPECT_EQ(back.records, expected);
}

// The fifth decimal of a frequency in MHz is 10 Hz. A value a hair under 9.87627 that was cut and
// not rounded would come out as 9.876260, one step too low.
TEST(ChirpOut, WritesEachFrequencyToTheLastTenHertz) {
  // Values below 10 MHz whose single-precision rounding once fell just under them.
  const std::string channels =
      fileWith("EXACT.TXT",
               " 41, M, OFF,    OFF,   OFF,S  ,OFF ,  OFF,1  ,AM  ,6.0,  9.87627,ONE    \r\n"
               " 42, M, OFF,    OFF,   OFF,S  ,OFF ,  OFF,1  ,AM  ,6.0,  0.70572,TWO    \r\n"
               " 43, M, OFF,    OFF,   OFF,S  ,OFF ,  OFF,1  ,AM  ,6.0,  8.73027,THREE  \r\n");
  const std::string out = makeTempDirectory("chirp-out-exact") + "/out.csv";
  ASSERT_EQ(runSubcommand(files::chirpOutCommand, {"chirp-out", channels, "--csv", out}).status, 0);
  std::string csv;
  ASSERT_TRUE(readFile(out, csv));
  const std::vector<std::string> rows = linesOf(csv);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_TRUE(rows[1].starts_with("41,ONE,9.876270,")) << rows[1];
  EXPECT_TRUE(rows[2].starts_with("42,TWO,0.705720,")) << rows[2];
  EXPECT_TRUE(rows[3].starts_with("43,THREE,8.730270,")) << rows[3];
}

// The file has no heading, so its one channel stands on the very line that the mark begins. If the
// mark stayed in front of the 5, the channel number could not be read. The line also shows that
// fields without padding are taken, 7.1 becoming 7.100000.
TEST(ChirpOut, ReadsTheFirstLineOfAFileBegunByAByteOrderMark) {
  const std::string dir = makeTempDirectory("chirp-out-bom");
  const FilesResult r = runSubcommand(files::chirpOutCommand,
                                      {"chirp-out",
                                       fileWith("MINE.TXT",
                                                "\xEF\xBB\xBF"
                                                "5,M,OFF,OFF,OFF,F,NONE,OFF,1,AM,6.0,7.1,FIVE\r\n"),
                                       "--csv", dir + "/out.csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string csv;
  ASSERT_TRUE(readFile(dir + "/out.csv", csv));
  const std::vector<std::string> rows = linesOf(csv);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[1].starts_with("5,FIVE,7.100000,")) << rows[1];
}

// A list of frequencies and names is a plausible wrong file to pass in: it has lines, yet none
// reads as a channel. The run must fail and not leave behind a CSV with a header alone.
TEST(ChirpOut, RefusesAFileWithoutChannels) {
  const std::string dir = makeTempDirectory("chirp-out-none");
  const FilesResult r =
      runSubcommand(files::chirpOutCommand,
                    {"chirp-out", fileWith("LIST.TXT", " FREQKHZ    NAME\r\n5955  RRI\r\n"),
                     "--csv", dir + "/o"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("holds no channel line"), std::string::npos) << r.err;
  // The answer -1 stands for no file, so the refusal comes before an output file is put in place.
  EXPECT_EQ(fileSize(dir + "/o"), -1);
}

}  // namespace
}  // namespace talvor::testing
