// The scan log end to end: the scripts under tests/scripts/scan_log run with --log, each
// against the rows it must leave (NAME.out), and the option's folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "records/scan_log_file.h"
#include "scan/scan_log.h"
#include "support/process_support.h"
#include "support/script_support.h"

namespace talvor::testing {
namespace {

namespace fs = std::filesystem;

// Each script named in the suite runs with its fixture files in place and a log folder set, and
// its whole output is compared with the .out file of the same name. The other tests cover what
// such a comparison does not: a log that already ends in a broken row, a run without the option,
// the text of a single row, and the folder handling of the built programs, which are started
// through the shell.
const fs::path kScripts = fs::path(TALVOR_SOURCE_DIR) / "tests" / "scripts" / "scan_log";

// Maps bare file names to contents, as runScript takes them. A script without a .files folder gets
// an empty map.
std::map<std::string, std::string> fixturesOf(const std::string& name) {
  std::map<std::string, std::string> files;
  const fs::path folder = kScripts / (name + ".files");
  if (fs::is_directory(folder))
    for (const auto& entry : fs::directory_iterator(folder))
      files[entry.path().filename().string()] = readText(entry.path());
  return files;
}

class ScanLogScript : public ::testing::TestWithParam<std::string> {};

TEST_P(ScanLogScript, LeavesTheRowsExpected) {
  runner::RunOptions options;
  options.logDirectory = "log";
  const std::string name = GetParam();
  const ScriptResult result =
      runScript(readText(kScripts / (name + ".script")), fixturesOf(name), options);
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  EXPECT_EQ(result.out, readText(kScripts / (name + ".out")));
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScanLogScript,
                         ::testing::Values("freq_special", "list_special", "ab_special",
                                           "disk_full", "receiver_stop"));

// A log whose last row was cut short (a power cut, a hand edit): the next dwell's row starts
// on a line of its own, and every row the scan writes reads back.
TEST(ScanLog, ARowAfterATornRowStartsOnALineOfItsOwn) {
  std::map<std::string, std::string> files = fixturesOf("freq_special");
  const std::string header(kScanLogHeader);
  // The row stops inside its name field and has no newline, so a plain append would join the next
  // row to it.
  const std::string torn = "2000-01-01T11:00:00Z,freq,7100000,QU";
  files["scanlog-20000101.csv"] = header + "\n" + torn;
  runner::RunOptions options;
  // The log folder is the script's own directory, where the prepared file already lies, so the
  // scan adds to that file.
  options.logDirectory = ".";
  const ScriptResult result = runScript(readText(kScripts / "freq_special.script"), files, options);
  ASSERT_EQ(result.status, 0) << result.out << result.err;
  const std::string log = fileIn(result, "scanlog-20000101.csv");
  // The 2 counts two newlines: the one after the header, and the one the program itself has to add
  // after the torn text.
  EXPECT_EQ(log.substr(0, header.size() + torn.size() + 2), header + "\n" + torn + "\n");
  std::vector<LoggedDwell> dwells;
  long skipped = 0;
  ASSERT_TRUE(readScanLog(log, dwells, skipped));
  // The torn row is the one skipped; the three dwells read back are those the scan wrote after it.
  EXPECT_EQ(skipped, 1);
  ASSERT_EQ(dwells.size(), 3u);
  EXPECT_EQ(dwells[0].name, "QUIET");
}

TEST(ScanLog, NothingIsWrittenWithoutTheOption) {
  const ScriptResult result =
      runScript(readText(kScripts / "freq_special.script"), fixturesOf("freq_special"));
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  EXPECT_FALSE(fs::exists(fs::path(result.directory) / "log"));
}

TEST(ScanLog, RowsQuoteWhatCsvReadersWouldSplit) {
  ScanDwell dwell;
  dwell.scan = kLogScanList;
  dwell.frequencyHz = "9580000";
  dwell.name = "SAY \"HI\", THERE";
  dwell.mode = "AM";
  // Day 10957 counted from 1970-01-01 is 2000-01-01, and 3723 seconds are 1 h 2 min 3 s. The name
  // is put in quotes with its inner quotes doubled, and 3.04 is written with one decimal as 3.0.
  EXPECT_EQ(scanLogRow(dwell, {10957, 3723}, "5.50", "46", 3.04),
            "2000-01-01T01:02:03Z,list,9580000,\"SAY \"\"HI\"\", THERE\",AM,5.50,46,3.0\n");
}

TEST(ScanLogOption, TheFolderIsMadeOrTheProgramStopsAtOnce) {
  const std::string bin = TALVOR_BINARY_DIR;
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  const fs::path dir = fs::temp_directory_path() / ("talvor-log-opt-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const auto run = [&](const std::string& program, const std::string& folder) {
    const std::string command = "cd '" + dir.string() + "' && " + bin + "/" + program + " --log " +
                                folder + " </dev/null >/dev/null 2>err";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code; -1 stands for a shell that did not
    // exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  // Neither "made" nor "log" exists yet, so the missing parent has to be created too.
  EXPECT_EQ(run("talvor-script", "made/log"), 0);
  EXPECT_TRUE(fs::is_directory(dir / "made" / "log"));
  // A regular file in the place of a parent folder makes creation fail whatever the user's
  // permissions, even for root.
  std::ofstream(dir / "plain") << "a file, not a folder\n";
  for (const std::string program : {"talvor", "talvor-script"}) {
    EXPECT_NE(run(program, "plain/log"), 0) << program;
    std::ifstream in(dir / "err");
    std::string first, more;
    std::getline(in, first);
    EXPECT_NE(first.find("cannot make the folder plain/log for --log"), std::string::npos)
        << program << ": " << first;
    // A second line that can be read would mean more than the one-line message. The shell empties
    // err at each run, so the text is from this program alone.
    EXPECT_FALSE(std::getline(in, more)) << program << ": " << more;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace talvor::testing
