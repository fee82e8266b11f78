// The work files of the list scans exist only while their scan runs, however it ends.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/script_support.h"

namespace talvor::testing {
namespace {

bool exists(const ScriptResult& result, const std::string& name) {
  return std::filesystem::exists(std::filesystem::path(result.directory) / name);
}

TEST(ScanWorkFiles, AreGoneWhenTheProgramIsStoppedMidScan) {
  const std::map<std::string, std::string> files = {
      {"LIST.TXT", " FREQKHZ    NAME\r\n7100 WWV\r\n6000 BBC\r\n"},
      {"CH.TXT", "1,M,OFF,OFF,OFF,S,OFF,OFF,1,AM,6.0,7.1,WWV\r\n"}};
  // The end of the script stops the program where it is, as closing the window does.
  const ScriptResult freq = runScript(
      "start\nrun 3\nline SCNF\nrun 1\nline\nline list.txt\nline\nline\nline\n"
      "run 2\nline\nrun 3\nfile FREQLIST.RND\n",
      files);
  ASSERT_EQ(freq.status, 0) << freq.out << freq.err;
  EXPECT_NE(freq.out.find("7100     WWV"), std::string::npos) << freq.out;
  EXPECT_FALSE(exists(freq, "FREQLIST.RND"));

  const ScriptResult list = runScript(
      "start\nrun 3\nline SCNL\nrun 1\nline\nline ch.txt\nline\nline\nline\nrun 5\n"
      "file SCNLIST.RND\n",
      files);
  ASSERT_EQ(list.status, 0) << list.out << list.err;
  EXPECT_NE(list.out.find(" 1 MOFFOFFOFFS  OFF OFF1  AM  6.0  7.10000WWV"), std::string::npos)
      << list.out;
  EXPECT_FALSE(exists(list, "SCNLIST.RND"));
}

TEST(ScanWorkFiles, EmptyListEndsTheScanAtOnceAndSendsNothing) {
  const ScriptResult result = runScript(
      "start\nrun 3\nsent\nline SCNF\nrun 1\nline\nline list.txt\nline\nline y\nline\nrun 3\n"
      "sent\nfile LIST.TXT\n",
      {{"LIST.TXT", " FREQMHZ    NAME\r\nno entries here\r\n"}});
  ASSERT_EQ(result.status, 0) << result.out << result.err;
  // Only the refresh the command loop makes afterwards.
  EXPECT_NE(result.out.find("> RA\n FREQMHZ    NAME\nno entries here\n"), std::string::npos)
      << result.out;
  EXPECT_EQ(result.out.find("> SM"), std::string::npos) << result.out;
  EXPECT_FALSE(exists(result, "FREQLIST.RND"));
}

}  // namespace
}  // namespace talvor::testing
