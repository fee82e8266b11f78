// The files the three talvor-files scenario scripts load (tests/scripts/files_*.files) are
// exactly what talvor-files writes today: each is written again here and compared.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "tests/support/files_support.h"
#include "tests/support/process_support.h"
#include "tools/files_chirp_in.h"
#include "tools/files_on_air.h"
#include "tools/files_schedule.h"

namespace talvor::testing {
namespace {

// Writes three files with talvor-files again and compares each with the copy that the scenario
// scripts load. scriptFile reads the stored copy from the source tree; the test runs each
// subcommand into a temporary folder. A wanted change in the output of on-air, schedule or
// chirp-in therefore means that the stored copy has to be written again too.
std::string scriptFile(const std::string& path) {
  std::string text;
  EXPECT_TRUE(readFile(std::string(TALVOR_SOURCE_DIR) + "/tests/scripts/" + path, text)) << path;
  return text;
}

TEST(FilesScriptFixtures, AreWhatTalvorFilesWrites) {
  struct Case {
    int (*run)(const files::Call&);
    std::vector<std::string> args;  // the output file's option last, its value added here
    const char* fixture;
  };
  const std::string csv = std::string(TALVOR_SOURCE_DIR) + "/tests/data/csv/shack.csv";
  const Case cases[] = {
      {files::onAirCommand,
       {"on-air", eibiScheduleFile(), "--date", "2026-01-05", "--at", "1200", "--band", "5950-5970",
        "--list"},
       "files_on_air_scan.files/ONAIR.TXT"},
      {files::scheduleCommand,
       {"schedule", eibiScheduleFile(), "--station", "radio romania int", "--language", "E",
        "--date", "2026-01-05", "--tape", "--out"},
       "files_schedule_day.files/RRI.SCH"},
      {files::chirpInCommand,
       {"chirp-in", csv, "--channels"},
       "files_chirp_store_mem.files/SHACK.TXT"},
  };
  const std::string dir = makeTempDirectory("script-fixtures");
  for (const Case& c : cases) {
    // A copy, because the cases are const and the output path has to go last, as the value of the
    // option that ends each list.
    std::vector<std::string> args = c.args;
    // The distance from the start of the array gives names 0, 1 and 2, so the runs do not
    // overwrite each other. It works because c is a reference into cases; a copy would have an
    // unrelated address.
    const std::string out = dir + "/" + std::to_string(&c - cases);
    args.push_back(out);
    const FilesResult r = runSubcommand(c.run, args);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string written;
    ASSERT_TRUE(readFile(out, written));
    // Compares whole texts, so padding, line ends and the heading count as well as the values.
    EXPECT_EQ(written, scriptFile(c.fixture)) << c.fixture;
  }
}

}  // namespace
}  // namespace talvor::testing
