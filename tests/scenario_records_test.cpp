// The band of the README's pictures end to end: 30 virtual minutes of sweeps of 7000-7300 kHz
// while carriers come and go (docs/band-night), drawn by talvor-files and its peaks named from
// a small schedule, each station at its own peaks and times.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "support/process_support.h"
#include "support/script_support.h"
#include "tools/files_activity.h"
#include "tools/files_peaks.h"
#include "tools/files_waterfall.h"

namespace talvor::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kNight = fs::path(TALVOR_SOURCE_DIR) / "docs" / "band-night";

int runFiles(int (*command)(const files::Call&), std::vector<std::string> args, std::string& out,
             std::string& err) {
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream o, e;
  const files::Call call{static_cast<int>(argv.size()), argv.data(), o, e,
                         std::chrono::system_clock::now()};
  const int status = command(call);
  out = o.str();
  err = e.str();
  return status;
}

class BandNight : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    runner::RunOptions options;
    options.sweepsDirectory = "sweeps";
    night_ = new ScriptResult(runScript(readText(kNight / "sweeps.script"), {}, options));
  }
  static void TearDownTestSuite() {
    delete night_;
    night_ = nullptr;
  }
  static std::string record() { return night_->directory + "/sweeps/sweeps-20000101.csv"; }
  static ScriptResult* night_;
};

ScriptResult* BandNight::night_ = nullptr;

TEST_F(BandNight, PeaksAreNamedAfterTheStationsOnTheAirThere) {
  ASSERT_EQ(night_->status, 0) << night_->out << night_->err;
  std::string out, err;
  ASSERT_EQ(
      runFiles(files::peaksCommand,
               {"peaks", record(), "--stations", (kNight / "stations.csv").string()}, out, err),
      0)
      << err;
  std::istringstream lines(out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "time_utc,frequency_hz,s_level,station");
  // frequency -> the labels its peaks got, each with the first and last time it was given.
  std::map<std::string, std::map<std::string, std::pair<std::string, std::string>>> seen;
  while (std::getline(lines, line)) {
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    if (line.back() == ',') f.emplace_back();
    ASSERT_EQ(f.size(), 4u) << line;
    auto& span = seen[f[1]][f[3]];
    if (span.first.empty()) span.first = f[0];
    span.second = f[0];
  }
  // 7050 kHz: on until 12:20, named all along; its broadcast at 7051 kHz is off at noon.
  ASSERT_EQ(seen["7050000"].size(), 1u);
  EXPECT_EQ(seen["7050000"]["Radio Alpha"].first, "2000-01-01T12:00:07Z");
  EXPECT_LT(seen["7050000"]["Radio Alpha"].second, "2000-01-01T12:20:00Z");
  EXPECT_GT(seen["7050000"]["Radio Alpha"].second, "2000-01-01T12:19:00Z");
  // 7200 kHz: on from 12:10; Radio Beta's window opens at 12:10, Radio Gamma (7202) is on
  // from noon: Gamma alone for the sweep just before, then Beta first, Gamma counted.
  ASSERT_EQ(seen["7200000"].size(), 2u);
  EXPECT_LT(seen["7200000"]["Radio Gamma"].second, "2000-01-01T12:10:00Z");
  EXPECT_GE(seen["7200000"]["Radio Beta +1"].first, "2000-01-01T12:10:00Z");
  EXPECT_GT(seen["7200000"]["Radio Beta +1"].second, "2000-01-01T12:29:00Z");
  // 7120 kHz: its broadcast is on after midnight only; 7255 kHz has none.
  EXPECT_EQ(seen["7120000"].size(), 1u);
  EXPECT_EQ(seen["7120000"].count(""), 1u);
  EXPECT_EQ(seen["7255000"].size(), 1u);
  EXPECT_EQ(seen["7255000"].count(""), 1u);
  EXPECT_EQ(seen.size(), 4u);  // no other peak stands out of the band
}

TEST_F(BandNight, WaterfallAndTracesAreWrittenAndNotReplacedUnasked) {
  ASSERT_EQ(night_->status, 0) << night_->out << night_->err;
  const std::string png = night_->directory + "/waterfall.png";
  const std::string traces = night_->directory + "/traces.png";
  const std::vector<std::string> args = {
      "waterfall", record(), "--png",      png,
      "--traces",  traces,   "--stations", (kNight / "stations.csv").string()};
  std::string out, err;
  ASSERT_EQ(runFiles(files::waterfallCommand, args, out, err), 0) << err;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, png.c_str()));
  EXPECT_GE(image.height, 240u + 40);
  EXPECT_GE(image.width, 600u);
  png_image_free(&image);
  EXPECT_GT(fs::file_size(traces), 0u);
  EXPECT_EQ(runFiles(files::waterfallCommand, args, out, err), 1);
  EXPECT_NE(err.find("exists (--force replaces it)"), std::string::npos) << err;
  EXPECT_EQ(
      runFiles(files::waterfallCommand,
               {"waterfall", record(), "--png", png, "--force", "--band", "9400-9900"}, out, err),
      1);
  EXPECT_NE(err.find("no sweep lies within 9400-9900 kHz; the record's most swept band is "
                     "7000-7300 kHz"),
            std::string::npos)
      << err;
}

// An output that names one of the inputs, or the other output, however spelt: refused before
// anything is written, --force or not, so that neither the night's record nor a picture is lost.
TEST(RecordPictures, AnOutputThatIsAnInputOrTheOtherOutputIsRefused) {
  const fs::path dir = fs::temp_directory_path() / ("talvor-outputs-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string sweeps = (dir / "sweeps.csv").string();
  const std::string log = (dir / "scanlog.csv").string();
  const std::string sweepRows =
      "time_utc,frequency_hz,raw,s_level,db_over_s9\n2000-01-01T12:00:00Z,7000000,0,1.00,-48.0\n"
      "2000-01-01T12:00:00Z,7001000,0,5.00,-24.0\n";
  const std::string logRows =
      "time_utc,scan,frequency_hz,name,mode,s_level,raw,dwell_s\n"
      "2000-01-01T12:00:00Z,freq,7050000,LOUD,AM,9.00,120,5.0\n";
  std::ofstream(sweeps, std::ios::binary) << sweepRows;
  std::ofstream(log, std::ios::binary) << logRows;
  const std::string picture = (dir / "picture.png").string();
  const struct {
    int (*command)(const files::Call&);
    std::vector<std::string> args;
    std::string complaint;
  } kCases[] = {
      {files::waterfallCommand, {"waterfall", sweeps, "--png", sweeps, "--force"}, "an input"},
      {files::waterfallCommand,
       {"waterfall", sweeps, "--traces", (dir / "." / "sweeps.csv").string(), "--force"},
       "an input"},
      {files::waterfallCommand,
       {"waterfall", sweeps, "--png", picture, "--traces", picture, "--force"},
       "both outputs"},
      {files::activityCommand, {"activity", log, "--png", log, "--force"}, "an input"},
  };
  for (const auto& c : kCases) {
    std::string out, err;
    EXPECT_EQ(runFiles(c.command, c.args, out, err), 1) << c.args.back();
    EXPECT_NE(err.find(c.complaint), std::string::npos) << err;
  }
  EXPECT_EQ(readText(sweeps), sweepRows);
  EXPECT_EQ(readText(log), logRows);
  EXPECT_FALSE(fs::exists(picture));
  fs::remove_all(dir);
}

// A picture is written as every other file is replaced: a symbolic link stays a link to the
// picture, and what is no plain file (a pipe, a device such as /dev/null) is never replaced.
TEST(RecordPictures, APictureReplacesOnlyAPlainFileAndKeepsALink) {
  const fs::path dir = fs::temp_directory_path() / ("talvor-png-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string sweeps = (dir / "sweeps.csv").string();
  std::ofstream(sweeps, std::ios::binary)
      << "time_utc,frequency_hz,raw,s_level,db_over_s9\n2000-01-01T12:00:00Z,7000000,0,1.00,-48.0\n"
         "2000-01-01T12:00:00Z,7001000,0,5.00,-24.0\n";
  const fs::path pipe = dir / "pipe.png";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::string out, err;
  EXPECT_EQ(
      runFiles(files::waterfallCommand, {"waterfall", sweeps, "--png", pipe.string()}, out, err),
      1);
  EXPECT_TRUE(fs::is_fifo(pipe));
  std::ofstream(dir / "night.png") << "old";
  fs::create_symlink("night.png", dir / "latest.png");
  ASSERT_EQ(runFiles(files::waterfallCommand,
                     {"waterfall", sweeps, "--traces", (dir / "latest.png").string(), "--force"},
                     out, err),
            0)
      << err;
  EXPECT_TRUE(fs::is_symlink(dir / "latest.png"));
  EXPECT_EQ(readText(dir / "night.png").substr(1, 3), "PNG");
  EXPECT_FALSE(fs::exists(dir / "latest.png.tmp"));
  EXPECT_FALSE(fs::exists(dir / "night.png.tmp"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace talvor::testing
