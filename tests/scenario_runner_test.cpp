// The scripted runner itself: what it does with bad lines, its exit statuses, how it shows
// what was sent, and that virtual time costs no wall time.
#include <gtest/gtest.h>

#include <ostream>

#include "sim/receiver.h"
#include "tests/support/case_names.h"
#include "tests/support/memory_files.h"
#include "tests/support/script_support.h"
#include "tools/faulty_disk.h"
#include "tools/virtual_machine.h"

namespace talvor::testing {
namespace {

struct BadLine {
  const char* script;
  int line;  // the line named in the message
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadLine; without it a failing case would be listed as raw bytes.
void PrintTo(const BadLine& c, std::ostream* os) {
  *os << "script \"" << c.script << "\" (line " << c.line << ")";
}

class ScriptWithABadLine : public ::testing::TestWithParam<BadLine> {};

// Status 2 is for a script that can't be carried out; an expectation that doesn't hold gives 1
// instead.
TEST_P(ScriptWithABadLine, StopsWithStatusTwoAndNamesTheLine) {
  const BadLine& c = GetParam();
  ScriptResult result = runScript(c.script);
  EXPECT_EQ(result.status, 2) << result.out;
  EXPECT_NE(result.err.find("line " + std::to_string(c.line) + ":"), std::string::npos)
      << result.err;
}

// Several cases sit one step past a limit: row 31, pixel column 640, signal level 256, 24:00:00.
// Others are well formed but come too late, such as clock or radio model after start, and the png
// case fails only when its file can't be written.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptWithABadLine,
    ::testing::Values(
        BadLine{"jump\n", 1}, BadLine{"\x01\xff garbage\n", 1}, BadLine{"run\n", 1},
        BadLine{"run -1\n", 1}, BadLine{"run 0x10\n", 1}, BadLine{"run inf\n", 1},
        BadLine{"run 1e300\n", 1}, BadLine{"key a 1e12\n", 1}, BadLine{"key Shift\n", 1},
        BadLine{"row 31\n", 1}, BadLine{"expect 0 X\n", 1}, BadLine{"start\nexpect 5\n", 2},
        BadLine{"expect 5 \n", 1}, BadLine{"blank\n", 1}, BadLine{"blank 31\n", 1},
        BadLine{"blank 3 x\n", 1}, BadLine{"file\n", 1}, BadLine{"pixel 640 0\n", 1},
        BadLine{"radio squelch 1e12\n", 1}, BadLine{"radio signal 7100 256\n", 1},
        BadLine{"clock 24:00:00\n", 1}, BadLine{"# fine\n\nstart\nrun 1\nclock 12:00:00\n", 5},
        BadLine{"start\nradio model R8A\n", 2}, BadLine{"run 1\npng /nonexistent/dir/x.png\n", 2},
        BadLine{"disk full\n", 1}, BadLine{"disk readonly yes\n", 1}, BadLine{"disk slow -1\n", 1},
        BadLine{"disk slow 1.5\n", 1}, BadLine{"disk slow 5 5\n", 1}, BadLine{"disk wet on\n", 1}));

// A line's control bytes reach the terminal shown, not acted on.
TEST(Runner, ALineNotUnderstoodIsShownSafely) {
  // The expected text is compared whole: ESC, BEL and 0xff become hex in angle brackets, while
  // printable characters stay as typed.
  const ScriptResult result = runScript("\x1b]0;x\x07 \xff\n");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "talvor-script: line 1: not understood: <1b>]0;x<07> <ff>\n");
}

TEST(Runner, ExitStatusesAndTheProgramsState) {
  // No start line is needed here, since run alone brings the program up. Searching with rfind from
  // position 0 matches only a prefix, so the message must open the output, followed by the row as
  // it really was.
  ScriptResult failed = runScript("run 2\nexpect 23 NO SUCH TEXT\nrun 1\n");
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out.rfind("expect failed at line 2: wanted \"NO SUCH TEXT\"\n"
                             "23|           RUNTIME OPTIONS",
                             0),
            0u)
      << failed.out;

  ScriptResult blankRow = runScript("run 2\nblank 30\nblank 23\nrun 1\n");
  EXPECT_EQ(blankRow.status, 1);
  EXPECT_EQ(blankRow.out.rfind("blank failed at line 3: wanted a blank row\n"
                               "23|           RUNTIME OPTIONS",
                               0),
            0u)
      << blankRow.out;

  // END takes three seconds to finish, hence run 5. The 16 characters are "running\n" (8),
  // "ended\n" (6) and "01", the start of row 1, which can still be printed after the program has
  // ended.
  ScriptResult ended = runScript("run 4\nstate\nline END\nrun 5\nstate\nrow 1\n");
  EXPECT_EQ(ended.status, 0) << ended.err;
  EXPECT_EQ(ended.out.substr(0, 16), "running\nended\n01") << ended.out;
}

TEST(Runner, RadioSettingsBeforeTheStartMayComeInAnyOrder) {
  // The receiver's model and clock are the script's, whatever radio lines came before them.
  ScriptResult result = runScript(
      "radio signal 7100 200\nradio model R8A\nclock 23:30:00\nrun 4\n"
      "expect 21 NOTE: MODE HAS BEEN RESET FROM R8B TO R8A\nline TL\nrun 1\n"
      "expect 21 23:30:0\n",
      {{"TALVOR.CFG", "COM1\r\n0,x\r\nR8B\r\nLOCAL\r\n"}});
  // About five seconds pass after 23:30:00, so the script's last expect leaves out the final digit
  // of the seconds.
  EXPECT_EQ(result.status, 0) << result.out << result.err;
}

// How little wall time virtual time costs is for the benchmarks; here, that an hour of it runs
// to its end and comes out the same twice.
TEST(Runner, AnHourOfVirtualTimeRepeatsExactly) {
  // Noise is switched on so that the comparison also covers its repeatability, along with the
  // final screen and the lines sent.
  const std::string script =
      "radio noise on\nradio signal 7102 150\nrun 3\nline F7.1\nrun 3600\nscreen\nsent\n";
  ScriptResult first = runScript(script);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(runScript(script).out, first.out);
}

TEST(FaultyDisk, AFullOrReadOnlyDiskKeepsEveryFileAndASlowOneCostsEachOperation) {
  MemoryFiles inner;
  inner.files["KEPT.SAV"] = "old";
  runner::FaultyDisk disk(inner);
  double spent = 0;
  // The delay is only added up here, so the test itself never waits.
  disk.setSpendTime([&](double seconds) { spent += seconds; });
  disk.setFull(true);
  EXPECT_FALSE(disk.replace("KEPT.SAV", "new"));
  bool diskFull = false;
  EXPECT_FALSE(disk.append("KEPT.SAV", "more", diskFull));
  EXPECT_TRUE(diskFull);
  EXPECT_EQ(disk.freeSpace(""), 0);
  // Full is cleared first, so the refusals that follow can come from the read-only setting alone.
  disk.setFull(false);
  disk.setReadOnly(true);
  EXPECT_FALSE(disk.replace("KEPT.SAV", "new"));
  EXPECT_FALSE(disk.remove("KEPT.SAV"));
  EXPECT_EQ(inner.files["KEPT.SAV"], "old");
  // Refused operations cost no time while the disk isn't set to be slow.
  EXPECT_EQ(spent, 0);
  disk.setReadOnly(false);
  disk.setSlow(0.25);
  std::string contents;
  EXPECT_TRUE(disk.read("KEPT.SAV", contents, FileStore::kReadLimit));
  EXPECT_TRUE(disk.replace("KEPT.SAV", "new"));
  EXPECT_EQ(disk.size("KEPT.SAV"), 3);
  // Read, replace and size cost 0.25 each. These values are exact in binary, so comparing doubles
  // for equality holds.
  EXPECT_EQ(spent, 0.75);
}

// The two look-ups at 5 s each and the 1 s before the wake-up make 11 s, which lies between the
// 10.9 s of the first run and the 11.1 s reached by the second.
TEST(Runner, ASlowDiskHoldsTheProgramUpInVirtualTime) {
  // Start-up looks for TALVOR.CFG and SUNITS.R8A before it wakes the receiver at 1 s.
  ScriptResult result = runScript("disk slow 5000\nstart\nrun 10.9\nstate\nrun 0.2\nsent\n");
  EXPECT_EQ(result.out.substr(0, result.out.find("> PO")), "running\n") << result.out;
}

TEST(VirtualLine, SentShowsLinesUnterminatedBytesAndControlCodes) {
  sim::Receiver radio(sim::Model::R8B, 12 * 3600.0);
  runner::VirtualMachine vm(radio, 12 * 3600.0);
  vm.grant(100);
  std::string error;
  vm.open("", error);
  auto send = [&](const std::string& bytes) {
    vm.write(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  };
  send("U");
  vm.wait(0.4);
  EXPECT_TRUE(vm.takeSentLines().empty());  // not yet 0.5 s without a carriage return
  // This brings the silence after U to 0.6 s, past the 0.5 s limit, so U is closed as a line of
  // its own and doesn't run into the Q that follows.
  vm.wait(0.2);
  send("Q\x10\xff}\r");
  vm.wait(0.1);
  send("\r");
  vm.wait(0.1);
  // "~ " marks bytes that timed out without a carriage return and "> " a terminated line; a lone
  // carriage return therefore shows as "> " with nothing after it.
  EXPECT_EQ(vm.takeSentLines(), (std::vector<std::string>{"~ U", "> Q<10><ff>}", "> "}));
}

}  // namespace
}  // namespace talvor::testing
