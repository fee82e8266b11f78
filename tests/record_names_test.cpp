// The recorder's names and texts, and the checks of --record's options before a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "core/recording_start.h"
#include "record/recording_names.h"
#include "tests/support/process_support.h"

namespace talvor {
namespace {

// Compares the recorder's text functions with fixed strings, then calls prepareRecording with bad
// options and with folders that are missing, present or impossible to make. The text cases need no
// files or program state. The option cases read the outcome from the returned bool and from the
// text written to the stream passed in.
TEST(RecordingNames, FileNameKeepsLettersDigitsDashAndUnderscore) {
  const struct {
    const char* name;
    const char* part;
  } cases[] = {
      {"NEWS", "NEWS"},
      {"DX NEWS", "DX_NEWS"},
      {"  HAM    ", "HAM"},
      {"A/B\\C:D", "A_B_C_D"},
      {"../..", "_____"},
      {"R-1_x", "R-1_x"},
      {"\xc3\xa9t\xc3\xa9", "__t__"},
      {"       ", ""},
  };
  // Replacement goes byte by byte: the two UTF-8 bytes of an accented letter give two underscores.
  // Outer blanks are dropped, inner ones become underscores.
  for (const auto& c : cases) EXPECT_EQ(fileNamePart(c.name), c.part) << c.name;
  // 2000-01-01 23:00:00 UTC.
  EXPECT_EQ(recordingPath("rec", 946767600, "9580.00", "NEWS", SoundFormat::Flac),
            "rec/20000101-230000Z-9580.00kHz-NEWS.flac");
  // A blank name takes its dash with it, so the path ends at kHz.
  EXPECT_EQ(recordingPath("rec", 946767600, "9580.00", "   ", SoundFormat::Opus),
            "rec/20000101-230000Z-9580.00kHz.opus");
}

TEST(RecordingNames, TitleAndReportFrequency) {
  EXPECT_EQ(recordingTitle("9580.00", 12 * 60 + 34 + 3600), "TALVOR - REC 9580.00 kHz 01:12:34");
  // 360000 seconds: the hours grow to three digits and do not roll over into days.
  EXPECT_EQ(recordingTitle("14200.00", 100 * 3600), "TALVOR - REC 14200.00 kHz 100:00:00");
  EXPECT_EQ(reportKilohertz(" 000 302<9   9.58000 MHz NEWS    00"), 9580.0);
  EXPECT_EQ(reportKilohertz(" 000 302<9  7100.00  kHz         00"), 7100.0);
  // Cut off before its unit, the report gives no frequency rather than a guess.
  EXPECT_FALSE(reportKilohertz(" 000 302<9   9.58"));
  // The name keeps its padding to seven characters; fileNamePart is what trims it.
  EXPECT_EQ(reportChannelName(" 000 302<9   9.58000 MHz NEWS    00"), "NEWS   ");
}

TEST(RecordingOptions, BadFormatOrRateStopsTheStartWithOneLine) {
  const std::string dir = testing::makeTempDirectory("recopts");
  const struct {
    const char* format;
    const char* rate;
    const char* said;
  } cases[] = {
      {"mp3", "16000", "--record-format takes flac, wav or opus, not mp3"},
      {"opus", "44100", "opus cannot be recorded at 44100"},
      {"flac", "16k", "flac cannot be recorded at 16k"},
      {"wav", "4000", "wav cannot be recorded at 4000"},
  };
  for (const auto& c : cases) {
    std::ostringstream err;
    EXPECT_FALSE(prepareRecording("talvor", {dir, c.format, c.rate}, err)) << c.format;
    const std::string said = err.str();
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
}

TEST(RecordingOptions, AMissingFolderIsMadeAndSaidSo) {
  // Two levels are missing here, so the parent has to be made as well.
  const std::string dir = testing::makeTempDirectory("recfolder") + "/night/one";
  std::ostringstream err;
  ASSERT_TRUE(prepareRecording("talvor", {dir, "flac", "16000"}, err)) << err.str();
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  EXPECT_NE(err.str().find("talvor: made the folder " + dir + " for --record"), std::string::npos) << err.str();
  std::ostringstream again;
  ASSERT_TRUE(prepareRecording("talvor", {dir, "flac", "16000"}, again));
  EXPECT_EQ(again.str().find("made the folder"), std::string::npos) << again.str();

  std::ostringstream blocked;
  // The kernel refuses new directories in /proc, even to root.
  EXPECT_FALSE(prepareRecording("talvor", {"/proc/talvor-rec", "flac", "16000"}, blocked));
  EXPECT_NE(blocked.str().find("cannot make the folder /proc/talvor-rec"), std::string::npos)
      << blocked.str();
}

}  // namespace
}  // namespace talvor
