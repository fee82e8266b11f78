// The spectrum display end to end on the scripted runner: what the receiver is sent for a
// sweep, its stops and corrections, the alternate commands, and the sweep record.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/script_support.h"
#include "tools/script_runner.h"

namespace talvor::testing {
namespace {

namespace fs = std::filesystem;

// Wakes the program and fills in the form for 7000-7300 kHz at `resolution`.
std::string formFor(const std::string& resolution, const std::string& scans = "1") {
  return "radio signal 7050 200\nradio signal 7200 150\nstart\nrun 4\nline SPECTRUM\nrun 1\n"
         "line K\nline 7000\nline 7300\nline " +
         resolution + "\nline " + scans + "\nline 5\nrun 0.5\nsent\nline Y\n";
}

// What was sent after the form was confirmed.
std::string sentAfterForm(const ScriptResult& result) {
  const std::string sent = sentLines(result.out);
  const std::size_t form = sent.find("> OO\n");
  return form == std::string::npos ? sent : sent.substr(form + 5);
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(SpectrumScenario, SweepMeasuresTheStepThenScansInOneChunk) {
  const ScriptResult result = runScript(formFor("M") + "run 25\nsent\n");
  ASSERT_EQ(result.status, 0) << result.out << result.err;
  const std::string sent = sentAfterForm(result);
  EXPECT_TRUE(contains(sent,
                       "> SK\n> RF\n> F560.\n> SA\n> F1800.\n> SB\n> S3\n> S6\n> SCO\n> U\n> SCF\n"
                       "> F 7000.\n> SA\n> F 7300.\n> SB\n> RSSF\n"))
      << sent;
  // A band complete in one chunk still has its upper limit set again.
  EXPECT_TRUE(contains(sent, "> SCO\n> SCF\n> F 7300.\n> SB\n")) << sent;
  // The medium step was already there: no correction.
  EXPECT_FALSE(contains(sent, "> ST2\n")) << sent;
}

TEST(SpectrumScenario, WantedResolutionIsSetOnceAndMeasuredAgain) {
  const ScriptResult result = runScript(formFor("C") + "run 10\nsent\n");
  ASSERT_EQ(result.status, 0) << result.out << result.err;
  const std::string sent = sentAfterForm(result);
  EXPECT_TRUE(contains(sent, "> U\n> SCF\n> SCO\n> ST3\n> SCF\n> RF\n> F560.\n")) << sent;
  EXPECT_EQ(sent.find("> ST3\n"), sent.rfind("> ST3\n")) << sent;
}

TEST(SpectrumScenario, EscapeStopsAChunkWhileItCollects) {
  const ScriptResult result =
      runScript(formFor("M") + "run 5\nsent\nkey Esc\nrun 2\nsent\nrow 26\n");
  ASSERT_EQ(result.status, 0) << result.out << result.err;
  const std::size_t mark = result.out.rfind("> SCO");
  ASSERT_NE(mark, std::string::npos);
  const std::string afterEscape = sentLines(result.out.substr(result.out.find("\n", mark)));
  // The scan stops at once; no limit is set again; the pointer mode tunes to the pointer.
  EXPECT_EQ(afterEscape.substr(0, 6), "> SCF\n") << afterEscape;
  EXPECT_FALSE(contains(afterEscape, "> SB\n")) << afterEscape;
  EXPECT_TRUE(contains(afterEscape, "> F 7000.\n")) << afterEscape;
  EXPECT_TRUE(contains(result.out, "<E> EXIT")) << result.out;
}

TEST(SpectrumScenario, KeysTypedBeforeAChunkDoNotCutTheSetUpShort) {
  // Keys that come while the limits are set are read between chunks, one a chunk.
  const ScriptResult result = runScript(formFor("M") + "run 2.5\ntype XY\nrun 25\nsent\n");
  ASSERT_EQ(result.status, 0) << result.out << result.err;
  const std::string sent = sentAfterForm(result);
  EXPECT_TRUE(contains(sent, "> F 7300.\n> SB\n> RSSF\n")) << sent;
  EXPECT_TRUE(contains(sent, "> SCO\n> SCF\n> F 7300.\n> SB\n")) << sent;
}

TEST(SpectrumScenario, AlternateCommandsSendTheirCodeOrNothing) {
  const ScriptResult result =
      runScript(formFor("M") +
                "run 25\nsent\ntype C\nrun 0.3\nline AGC SLOW\nrun 1\nsent\ntype C\nrun 0.3\n"
                "line RSS\nrun 1\nsent\n");
  ASSERT_EQ(result.status, 0) << result.out << result.err;
  const std::size_t slow = result.out.find("> AS\n");
  ASSERT_NE(slow, std::string::npos) << result.out;
  // RSS sends no bare carriage return: only the pointer mode's entry follows it.
  const std::string lastBlock = result.out.substr(slow);
  EXPECT_FALSE(contains(lastBlock, ">  \n")) << lastBlock;
  EXPECT_FALSE(contains(lastBlock, "> \n")) << lastBlock;
}

TEST(SpectrumScenario, QuitAtTheFirstFormScansNothing) {
  const ScriptResult result = runScript(
      "start\nrun 4\nline SPECTRUM\nrun 1\nline\nline\nline\nline M\nline\nline\nline Q\nrun 2\n"
      "sent\n");
  ASSERT_EQ(result.status, 0) << result.out << result.err;
  const std::string sent = sentLines(result.out);
  EXPECT_FALSE(contains(sent, "> SCO")) << sent;
  EXPECT_FALSE(contains(sent, "> SK")) << sent;
}

class SweepRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("talvor-sweeps-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "sweeps");
    before_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(before_);
    fs::remove_all(dir_);
  }
  int run(const std::string& script, const std::string& sweeps) {
    std::istringstream in(script);
    std::ostringstream out, err;
    runner::RunOptions options;
    options.sweepsDirectory = sweeps;
    const int status = runner::runScript(in, out, err, options);
    out_ = out.str() + err.str();
    return status;
  }
  std::vector<std::string> csvLines() {
    std::ifstream in(dir_ / "sweeps" / "sweeps-20000101.csv");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  fs::path dir_, before_;
  std::string out_;
};

TEST_F(SweepRecordTest, EverySweepIsAppendedAndEverySeriesPictured) {
  ASSERT_EQ(run(formFor("M") + "run 25\ntype O\nrun 25\n", "sweeps"), 0) << out_;
  const std::vector<std::string> lines = csvLines();
  ASSERT_EQ(lines.size(), 1u + 301 + 301);
  EXPECT_EQ(lines[0], "time_utc,frequency_hz,raw,s_level,db_over_s9");
  EXPECT_EQ(lines[1].substr(0, 21), "2000-01-01T12:00:07Z,");
  EXPECT_EQ(lines[1].substr(20), ",7000000,0,1.00,-48.0");
  EXPECT_EQ(lines[51].substr(20), ",7050000,200,12.70,37.0");
  EXPECT_EQ(lines[201].substr(20), ",7200000,150,11.09,20.9");
  EXPECT_EQ(lines[301].substr(20), ",7300000,0,1.00,-48.0");
  EXPECT_NE(lines[302].substr(0, 20), lines[1].substr(0, 20));  // the overlay's own start
  int pictures = 0;
  for (const auto& entry : fs::directory_iterator(dir_ / "sweeps")) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("spectrum-20000101-") && name.ends_with(".png")) ++pictures;
    EXPECT_FALSE(name.ends_with(".tmp")) << name;
  }
  EXPECT_EQ(pictures, 2);
}

TEST_F(SweepRecordTest, AFullDiskKeepsTheRecordWholeAndSaysSo) {
  const std::string earlier =
      "time_utc,frequency_hz,raw,s_level,db_over_s9\n2000-01-01T11:00:00Z,7000000,0,1.00,-48.0\n";
  std::ofstream(dir_ / "sweeps" / "sweeps-20000101.csv", std::ios::binary) << earlier;
  ASSERT_EQ(run("disk full on\n" + formFor("M") +
                    "run 25\nexpect 28 SWEEP RECORD STOPPED- DISK FULL\nexpect 21 CANNOT WRITE THE "
                    "SWEEP\n",
                "sweeps"),
            0)
      << out_;
  std::ifstream in(dir_ / "sweeps" / "sweeps-20000101.csv", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), earlier);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "sweeps"), {}), 1);
}

// The disk fills in the middle of the second sweep (a file size limit makes the write fail
// part way, as a full disk does): the file ends with the first sweep's last row, whole, the
// message says why, and the display goes on.
TEST_F(SweepRecordTest, ASweepThatDoesNotFitIsCutBackAndTheRecordStops) {
  const std::string out = (dir_ / "out.txt").string();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlim_t limit = 15000;  // the header and one sweep of 301 rows, not two
    const rlimit size{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &size);
    const int status =
        run(formFor("M") + "run 25\ntype O\nrun 25\nrow 28\nstate\ntype O\nrun 25\n", "sweeps");
    std::ofstream(out) << out_;
    ::_exit(status);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  std::ifstream in(out);
  const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << printed;
  const std::vector<std::string> lines = csvLines();
  ASSERT_EQ(lines.size(), 1u + 301) << printed;
  EXPECT_EQ(lines.back().substr(20), ",7300000,0,1.00,-48.0");
  EXPECT_TRUE(contains(printed, "SWEEP RECORD STOPPED- DISK FULL")) << printed;
  EXPECT_TRUE(contains(printed, "running")) << printed;
}

// A record whose last row was cut short (a power cut, a hand edit): the next sweep starts on
// a line of its own rather than run on from the torn row.
TEST_F(SweepRecordTest, ASweepAfterATornRowStartsOnALineOfItsOwn) {
  const std::string torn = "2000-01-01T11:00:00Z,7000000,0,1.";
  std::ofstream(dir_ / "sweeps" / "sweeps-20000101.csv", std::ios::binary)
      << "time_utc,frequency_hz,raw,s_level,db_over_s9\n"
      << torn;
  ASSERT_EQ(run(formFor("M") + "run 25\n", "sweeps"), 0) << out_;
  const std::vector<std::string> lines = csvLines();
  ASSERT_EQ(lines.size(), 1u + 1 + 301);
  EXPECT_EQ(lines[1], torn);
  EXPECT_EQ(lines[2].substr(20), ",7000000,0,1.00,-48.0");
}

TEST_F(SweepRecordTest, NothingIsWrittenWithoutTheOption) {
  ASSERT_EQ(run(formFor("M") + "run 25\n", ""), 0) << out_;
  EXPECT_TRUE(fs::is_empty(dir_ / "sweeps"));
  EXPECT_TRUE(csvLines().empty());
}

TEST_F(SweepRecordTest, StoppedSweepIsNotRecorded) {
  ASSERT_EQ(run(formFor("M") + "run 8\nkey Esc\nrun 2\n", "sweeps"), 0) << out_;
  EXPECT_TRUE(fs::is_empty(dir_ / "sweeps"));
}

}  // namespace
}  // namespace talvor::testing
