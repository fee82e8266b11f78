// The ground every command stands on: file items, the existence test, the reply window, the
// waits and the prompts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <ostream>
#include <thread>

#include "console/console.h"
#include "core/startup.h"
#include "core/talvor.h"
#include "display/link_notices.h"
#include "link/serial_link.h"
#include "platform/disk.h"
#include "platform/file_range.h"
#include "platform/files.h"
#include "sim/receiver.h"
#include "state/program.h"
#include "tests/support/case_names.h"
#include "tests/support/fake_machine.h"
#include "tests/support/script_support.h"
#include "text/file_items.h"
#include "tools/virtual_machine.h"

namespace talvor::testing {
namespace {

namespace fs = std::filesystem;

// Tests the layers under the commands: reading items from files, finding and replacing files, the
// configuration, the serial link, timed waits and the prompts. File tests work in a temporary
// folder of their own. Link and console tests mostly run on FakeMachine, whose clock, keys and
// serial bytes a test sets by hand; a few use a simulated receiver on virtual time. The last two
// start the whole program.
TEST(ItemReader, ReadsTextAndNumberItemsAcrossCommasAndLineEnds) {
  ItemReader items("COM2\r\n-5.5,a note\r\n  \"R8B, quoted\"\nLOCAL\n");
  EXPECT_EQ(items.readText(), "COM2");
  EXPECT_FLOAT_EQ(items.readNumber(), -5.5f);
  EXPECT_EQ(items.readText(), "a note");
  EXPECT_EQ(items.readText(), "R8B, quoted");
  EXPECT_EQ(items.readText(), "LOCAL");
  EXPECT_TRUE(items.atEnd());
}

// What ends an item depends on how it is read: a blank ends a number, so "12 34" gives two. ABC
// read as a number gives 0 and is used up, so the next read finds 9.
TEST(ItemReader, NumberEndsAtABlankAndNonNumbersReadAsZero) {
  ItemReader items("12 34,ABC,9,107\n");
  EXPECT_FLOAT_EQ(items.readNumber(), 12);
  EXPECT_FLOAT_EQ(items.readNumber(), 34);
  EXPECT_FLOAT_EQ(items.readNumber(), 0);
  EXPECT_EQ(items.readText(), "9");
  EXPECT_FLOAT_EQ(items.readNumber(), 107);
  EXPECT_TRUE(items.atEnd());
}

TEST(ItemReader, SurvivesBinaryAndUnterminatedInput) {
  // The length is given because the literal contains a NUL, which would otherwise end the string
  // after "unterminated.
  std::string garbage("\"unterminated\0\xff\x01,,,\r\r\n", 22);
  garbage += std::string(100000, 'x');
  ItemReader items(garbage);
  // A quote that is never closed ends at the line end, so the damage stays on its own line and the
  // next item reads normally.
  ItemReader unclosed("\"COM2\r\nR8B\r\n");
  EXPECT_EQ(unclosed.readText(), "COM2");
  EXPECT_EQ(unclosed.readText(), "R8B");
  int count = 0;
  // The limit is there for a reader that stops moving forward: it would never reach the end, and
  // the test would hang where it should fail.
  while (!items.atEnd() && count < 1000) {
    items.readText();
    ++count;
  }
  EXPECT_LT(count, 1000);
}

// Gives each test an empty working folder, so that bare names such as DATA.SAV can be used. The
// current folder belongs to the whole process, so these tests must not run side by side in
// threads.
class InTempDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test programs that run at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("talvor-foundation-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    before_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    // Go back first: otherwise the process would be standing in a folder that is being deleted.
    fs::current_path(before_);
    fs::remove_all(dir_);
  }
  fs::path dir_, before_;
};

// The existence test has a side effect: an empty file is answered with 0 and deleted. A caller
// must not use it on a file that may rightly be empty.
TEST_F(InTempDirectory, FilexistRemovesAnEmptyFile) {
  std::ofstream("EMPTY.DAT").close();
  std::ofstream("FULL.DAT") << "x";
  Disk disk;
  EXPECT_EQ(FILEXIST(disk, "FULL.DAT"), 1);
  EXPECT_EQ(FILEXIST(disk, "EMPTY.DAT"), 0);
  EXPECT_FALSE(fs::exists("EMPTY.DAT"));
  EXPECT_EQ(FILEXIST(disk, "MISSING.DAT"), 0);
}

// A name typed or given on a command line may be a pipe that nobody writes: reading it is
// refused at once instead of waiting for a writer that never comes.
TEST_F(InTempDirectory, APipeWithNoWriterIsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo("PIPE", 0600), 0);
  // Both ways of reading, the whole file and a range, open the file for themselves, so each is
  // tried.
  const std::function<bool()> reads[] = {
      [] {
        std::string contents;
        return readFile("PIPE", contents);
      },
      [] {
        std::string contents;
        return readFileRange("PIPE", 0, 1, contents);
      },
  };
  for (const auto& read : reads) {
    // The read runs on another thread so that the test can time it. A future from std::async waits
    // in its destructor, so a stuck read has to be released before the test can end.
    std::future<bool> done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(2)) == std::future_status::timeout) {
      ADD_FAILURE() << "the read waited for a writer";
      // Let the reader go, so that the test ends.
      while (done.wait_for(std::chrono::milliseconds(50)) == std::future_status::timeout) {
        // Without O_NONBLOCK this open could itself wait for a reader. With it the call fails at
        // once when none has the pipe open, and the loop tries again.
        const int writer = ::open("PIPE", O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
      }
    }
    EXPECT_FALSE(done.get());
  }
}

// Replacing works twice over the same name and leaves no .tmp file beside it. When it fails, what
// stood there before must still stand.
TEST_F(InTempDirectory, ReplaceFileLeavesNoTemporaryAndKeepsOldOnFailure) {
  ASSERT_TRUE(replaceFile("DATA.SAV", "one\r\n"));
  ASSERT_TRUE(replaceFile("DATA.SAV", "two\r\n"));
  std::string contents;
  ASSERT_TRUE(readFile("DATA.SAV", contents));
  EXPECT_EQ(contents, "two\r\n");
  EXPECT_FALSE(fs::exists("DATA.SAV.tmp"));
  fs::create_directory("ADIR");
  EXPECT_FALSE(replaceFile("ADIR", "x"));  // a rename over a directory fails; nothing lost
  EXPECT_TRUE(fs::is_directory("ADIR"));
}

TEST_F(InTempDirectory, ReplaceFileKeepsWhatTheFileIs) {
  // Through a symbolic link the target gets the new contents and the link stays a link.
  ASSERT_TRUE(replaceFile("REAL.SAV", "old\r\n"));
  // The link's target is relative to SUB, the folder the link is in, and not to the current
  // folder. Resolving it from the wrong place would miss REAL.SAV.
  fs::create_directory("SUB");
  fs::create_symlink("../REAL.SAV", "SUB/LINK.SAV");
  ASSERT_TRUE(replaceFile("SUB/LINK.SAV", "new\r\n"));
  EXPECT_TRUE(fs::is_symlink("SUB/LINK.SAV"));
  std::string contents;
  ASSERT_TRUE(readFile("REAL.SAV", contents));
  EXPECT_EQ(contents, "new\r\n");
  EXPECT_FALSE(fs::exists("SUB/LINK.SAV.tmp"));

  // The permission bits stay.
  fs::permissions("REAL.SAV", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(replaceFile("REAL.SAV", "newer\r\n"));
  // A new file moved into place brings its own permission bits, so the old ones have to be carried
  // over or a private file would become readable to others.
  EXPECT_EQ(fs::status("REAL.SAV").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // A read-only file is refused and left as it was.
  fs::permissions("REAL.SAV", fs::perms::owner_read | fs::perms::group_read);
  // A rename needs write permission on the folder and not on the file, so it would replace a
  // read-only file without complaint. The refusal has to be a check of its own.
  EXPECT_FALSE(replaceFile("REAL.SAV", "lost\r\n"));
  ASSERT_TRUE(readFile("REAL.SAV", contents));
  EXPECT_EQ(contents, "newer\r\n");
  EXPECT_FALSE(fs::exists("REAL.SAV.tmp"));
}

// Only a regular file is read: a named pipe that nobody writes to is refused at once, not
// waited on for ever.
TEST_F(InTempDirectory, ReadFileRefusesAFolderOrANamedPipeAtOnce) {
  std::string contents;
  fs::create_directory("ADIR");
  EXPECT_FALSE(readFile("ADIR", contents));
  ASSERT_EQ(::mkfifo("PIPE.CSV", 0600), 0);
  // A promise is used here because its future does not wait when destroyed, unlike the one
  // std::async returns.
  std::promise<bool> read;
  std::future<bool> answer = read.get_future();
  std::thread reader([&read] {
    std::string bytes;
    read.set_value(readFile("PIPE.CSV", bytes));
  });
  const bool answered = answer.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  if (!answered) {
    // A writer lets the blocked open go on, so that the thread can end.
    const int fd = ::open("PIPE.CSV", O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  }
  // Joined before the checks, since the thread refers to the local promise, and destroying a
  // thread that is still joinable ends the program.
  reader.join();
  EXPECT_TRUE(answered);
  EXPECT_FALSE(answer.get());
}

// Each part of the path is matched against the names on disk, not just the last one. The parts "."
// and ".." stay as typed.
TEST_F(InTempDirectory, TypedNamesFindFilesWhateverTheCaseOfEveryFolder) {
  Disk disk;
  fs::create_directories("home/op");
  std::ofstream("home/op/chans.txt") << "x";
  std::ofstream("Top.Txt") << "x";
  EXPECT_EQ(matchFileName(disk, "HOME/OP/CHANS.TXT"), "home/op/chans.txt");
  EXPECT_EQ(matchFileName(disk, "./HOME/../HOME/OP/CHANS.TXT"), "./home/../home/op/chans.txt");
  EXPECT_EQ(matchFileName(disk, "TOP.TXT"), "Top.Txt");
  std::string absolute;
  // The cast to unsigned char is needed because std::toupper is undefined for negative values,
  // which a path with non-ASCII bytes would give where char is signed.
  for (char c : (dir_ / "home/op/chans.txt").string())
    absolute += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(matchFileName(disk, absolute), (dir_ / "home/op/chans.txt").string());
  // A name that matches nothing, or more than one entry, is left as typed.
  EXPECT_EQ(matchFileName(disk, "HOME/OP/NONE.TXT"), "HOME/OP/NONE.TXT");
  // Now both home and Home fit HOME. Neither is chosen, so a typed name cannot land in the wrong
  // folder by chance.
  fs::create_directories("Home");
  EXPECT_EQ(matchFileName(disk, "HOME/OP/CHANS.TXT"), "HOME/OP/CHANS.TXT");
}

// One TALVOR.CFG and the options expected from it. A null file differs from an empty one: in the
// first case no file is made at all, though both give the same defaults.
struct ConfigCase {
  const char* file;  // nullptr: no TALVOR.CFG
  const char* portName;
  // The value is 0 for a name other than COM1 to COM4, including a device path.
  int portNumber;
  const char* device;
  float offset;
  const char* model;
  const char* basis;
};

// GoogleTest finds this by its name when it reports a case; PrintToString shows the line ends in
// the contents as escapes.
void PrintTo(const ConfigCase& c, std::ostream* os) {
  *os << "TALVOR.CFG " << (c.file ? ::testing::PrintToString(std::string(c.file)) : "absent");
}

class Configuration : public InTempDirectory, public ::testing::WithParamInterface<ConfigCase> {};

// The items are read in the order port, hours from UTC, a note, model and clock basis, whether
// commas or line ends part them. "COM3,5.5,x,R8B,L" thus gives port 3, 5.5 hours, model R8B and
// basis L, with x passed over.
TEST_P(Configuration, IsReadWithDefaultsForWhatIsMissing) {
  const ConfigCase& c = GetParam();
  if (c.file) std::ofstream("TALVOR.CFG", std::ios::binary) << c.file;
  RuntimeOptions options;
  Disk disk;
  readConfiguration(disk, options);
  EXPECT_EQ(options.portName, c.portName);
  EXPECT_EQ(options.portNumber, c.portNumber);
  EXPECT_EQ(options.portDevice, c.device);
  EXPECT_FLOAT_EQ(options.utcOffsetHours, c.offset);
  EXPECT_EQ(options.model, c.model);
  EXPECT_EQ(options.clockBasis, c.basis);
}

// The device number is the port number less one, so COM2 is /dev/ttyS1. A name that looks like a
// port but is not one has number 0, which gives /dev/ttyS-1. An offset of "abc" reads as 0, and
// small letters in port, model and basis become capitals.
INSTANTIATE_TEST_SUITE_P(
    Files, Configuration,
    ::testing::Values(ConfigCase{nullptr, "COM1", 1, "/dev/ttyS0", 0, "R8A", "LOCAL"},
                      ConfigCase{"", "COM1", 1, "/dev/ttyS0", 0, "R8A", "LOCAL"},
                      ConfigCase{"com2\r\n-5,note\r\nr8b\r\nutc\r\n", "COM2", 2, "/dev/ttyS1", -5,
                                 "R8B", "UTC"},
                      ConfigCase{"COM3,5.5,x,R8B,L", "COM3", 3, "/dev/ttyS2", 5.5f, "R8B", "L"},
                      ConfigCase{"/dev/ttyUSB0\n-3.5\n", "/dev/ttyUSB0", 0, "/dev/ttyUSB0", -3.5f,
                                 "R8A", "LOCAL"},
                      ConfigCase{"COM4\nabc\n", "COM4", 4, "/dev/ttyS3", 0, "R8A", "LOCAL"},
                      // Only COM1 to COM4 exactly name a port; the rest are refused at start.
                      ConfigCase{"COM1.5\n", "COM1.5", 0, "/dev/ttyS-1", 0, "R8A", "LOCAL"},
                      ConfigCase{"COM01\n", "COM01", 0, "/dev/ttyS-1", 0, "R8A", "LOCAL"},
                      ConfigCase{"COM2X\n", "COM2X", 0, "/dev/ttyS-1", 0, "R8A", "LOCAL"}),
    CaseNumber());

// A console and a link on one fake machine. The order of the members matters: they are built from
// top to bottom, and machine comes from fake while console and link are given machine.
class LinkTest : public ::testing::Test {
 protected:
  FakeMachine fake;
  Machine machine = fake.machine();
  Console console{machine};
  SerialLink link{machine};
  void SetUp() override {
    // Joined before the port is opened. The notices are what put a message about a silent receiver
    // on the console's screen.
    connectLinkNotices(link, console);
    std::string error;
    link.OCOMM("/dev/null", error);
  }
};

// GETDATA adds to the window it is given and does not start afresh, so a reply may arrive in
// pieces. The time is set when bytes arrive and otherwise keeps its old value.
TEST_F(LinkTest, GetdataKeepsTheLast35CharactersWithoutLineEnds) {
  std::string window = "ABC";
  double last = -1;
  fake.now = 2.5;
  fake.incoming = "D\r\n";
  link.GETDATA(window, last);
  EXPECT_EQ(window, "ABCD");
  EXPECT_DOUBLE_EQ(last, 2.5);

  window.clear();
  // Five x and 35 further characters make 40. The window keeps the last 35, so the five x fall off
  // the front.
  fake.incoming = std::string(5, 'x') + "0123456789012345678901234567890123A";
  link.GETDATA(window, last);
  EXPECT_EQ(window, "0123456789012345678901234567890123A");

  fake.now = 9;
  link.GETDATA(window, last);  // nothing waiting: unchanged
  EXPECT_EQ(window, "0123456789012345678901234567890123A");
  EXPECT_DOUBLE_EQ(last, 2.5);
}

// sendRaw adds no carriage return and lets control bytes such as 7F through. It suits bytes that
// are no command line, while a command belongs in sendCommand.
TEST_F(LinkTest, CommandsEndInACarriageReturnAndRawBytesGoAsTheyAre) {
  link.sendCommand("AF");
  link.sendRaw(std::string("\x7f}", 2));
  EXPECT_EQ(fake.sent, "AF\r\x7f}");
}

TEST_F(LinkTest, ACommandTextCarriesNoControlBytes) {
  // A CR inside the text would end the command early and send the rest as another.
  link.sendCommand(std::string("C5\rPF\n\x00\x7f\x1b", 10));
  EXPECT_EQ(fake.sent, "C5PF\r");
}

// With the line held, sendCommand waits two seconds, throws the waiting bytes away and answers
// false. Clearing heldBytes matters: an old command must not reach the receiver once the cable is
// back.
TEST_F(LinkTest, ACommandHeldBackByCtsIsDroppedAfterTwoSeconds) {
  console.setGraphicsScreen();
  fake.ctsHeld = true;
  EXPECT_FALSE(link.sendCommand("AF"));
  EXPECT_GT(fake.now, 2.0);
  EXPECT_LT(fake.now, 2.1);
  EXPECT_EQ(fake.heldBytes, 0u);
  EXPECT_EQ(fake.frame.textRow(22).substr(11, 41), "RADIO NOT ACCEPTING COMMANDS- CHECK CABLE");
}

// An adapter whose own buffer keeps what the driver was told to drop.
class StuckAdapter : public FakeMachine {
 public:
  // Does nothing, so heldBytes stays as it was and the link finds its earlier request still
  // unsent.
  void discardOutput() override {}
};

TEST(LinkOnAStuckLine, NoRequestIsQueuedBehindOneStillUnsent) {
  StuckAdapter fake;
  Machine machine = fake.machine();
  Console console{machine};
  SerialLink link{machine};
  connectLinkNotices(link, console);
  std::string error;
  ASSERT_TRUE(link.OCOMM("", error));
  console.setGraphicsScreen();
  fake.ctsHeld = true;
  // The first RA enters the buffer and stays there. The later four must be turned down before they
  // are queued, which is why sent holds one request.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(link.sendCommand("RA"));
  // The receiver that comes back gets one request, not a stale flood.
  EXPECT_EQ(fake.sent, "RA\r");
  EXPECT_EQ(fake.frame.textRow(22).substr(11, 41), "RADIO NOT ACCEPTING COMMANDS- CHECK CABLE");
  fake.ctsHeld = false;
  // Emptied by hand, as the override above never does it. The next command then finds a free line
  // and goes out.
  fake.heldBytes = 0;
  EXPECT_TRUE(link.sendCommand("AF"));
  EXPECT_EQ(fake.sent, "RA\rAF\r");
}

TEST(LinkOnTheLine, ALongTransferThatKeepsMovingIsNotDropped) {
  // 3000 bytes take over 3 s at 9600 bit/s; only a line held still for 2 s is given up.
  sim::Receiver radio(sim::Model::R8B, 12 * 3600.0);
  runner::VirtualMachine vm(radio, 12 * 3600.0);
  vm.grant(100);
  Machine machine = vm.machine();
  Console console{machine};
  SerialLink link{machine};
  connectLinkNotices(link, console);
  std::string error;
  ASSERT_TRUE(link.OCOMM("", error));
  console.setGraphicsScreen();
  link.sendRaw(std::string(3000, ' '));
  // A byte takes ten bits on the line with its start and stop bits, so 9600 bit/s is 960 bytes a
  // second and 3000 bytes take 3.125 s. That is past the two-second limit, which must therefore
  // count from the last progress and not from the start.
  EXPECT_GE(vm.now(), 3000 / 960.0 - 1e-6);
  // A blank row shows that the cable notice was not raised during the transfer.
  EXPECT_EQ(vm.frame().textRow(22), std::string(80, ' '));
}

// Line ends are dropped and nothing is put in their place, so "3" and "4" on neighbouring lines
// run together as "34". A caller cannot tell afterwards where a line ended.
TEST_F(LinkTest, WholeBufferReadDropsLineEnds) {
  fake.incoming = "1,2,3\r\n4\r\n";
  EXPECT_EQ(link.readWholeBuffer(), "1,2,34");
}

TEST_F(LinkTest, WaitsLastTheirTimeAndYieldInsteadOfSpinning) {
  link.SSLEEP(1.0);
  EXPECT_NEAR(fake.now, 1.0, 1e-9);
  fake.now = 0;
  fake.waits = 0;
  link.DEEPSLP(0.15);
  EXPECT_GE(fake.now, 0.15 - 1e-9);
  // Time moves on only through waits, and their number shows how often the loop woke up. A loop
  // that polled without sleeping would pass 20 quickly.
  EXPECT_LT(fake.waits, 20);
}

TEST_F(LinkTest, AWaitOfAnHourOrMoreLastsItsTimeInAFewWaits) {
  // The tick count gives up at an hour; the long wait must still wait, not spin.
  for (double seconds : {3600.0, 7200.0}) {
    fake.now = 0;
    fake.waits = 0;
    link.DEEPSLP(seconds);
    EXPECT_NEAR(fake.now, seconds, 1e-3) << seconds;
    // At 18.2 ticks a second this allows about two waits per tick: 131050 for an hour.
    EXPECT_LT(fake.waits, 2 * seconds * 18.2 + 10) << seconds;
  }
}

TEST(LinkOnTheLine, WaitsOfOneAndTwoHoursOnVirtualTime) {
  sim::Receiver radio(sim::Model::R8B, 12 * 3600.0);
  runner::VirtualMachine vm(radio, 12 * 3600.0);
  // Enough virtual time for the three waits below, four hours together, with 100 s to spare.
  vm.grant(4 * 3600 + 100);
  Machine machine = vm.machine();
  SerialLink link{machine};
  double start = vm.now();
  link.DEEPSLP(3600);
  EXPECT_NEAR(vm.now() - start, 3600, 1e-3);
  start = vm.now();
  link.DEEPSLP(7200);
  EXPECT_NEAR(vm.now() - start, 7200, 1e-3);
  start = vm.now();
  link.SSLEEP(3600);
  EXPECT_NEAR(vm.now() - start, 3600, 1e-6);
}

// Other tests rely on these rules of the fake clock. The time of day starts at 86390, so 15 s
// later it is 5 and not 86405. A wait of 10 s from there would end at 25, but the bytes due at
// 20.5 end it early.
TEST(FakeClock, KeepsTheClockContract) {
  FakeMachine fake;
  fake.timeOfDayAtZero = 86400 - 10;
  fake.wait(15);
  EXPECT_DOUBLE_EQ(fake.timeOfDay(), 5) << "the time of day wraps at midnight";
  fake.scheduledBytes.push_back({20.5, "OK"});
  fake.wait(10);
  EXPECT_DOUBLE_EQ(fake.now, 20.5) << "a wait ends when bytes arrive";
  EXPECT_EQ(fake.incoming, "OK");
  // Adding 1e-30 to 20.5 leaves a double unchanged. If the clock stood still here, a loop waiting
  // out a tiny remainder would never finish.
  fake.wait(1e-30);
  EXPECT_GT(fake.now, 20.5) << "a positive wait moves time on";
}

// A wait asked for and the least and most time it may take, both in seconds.
struct TickCase {
  double seconds;
  double atLeast;
  double atMost;
};

void PrintTo(const TickCase& c, std::ostream* os) {
  *os << c.seconds << " s";
}

class TickWait : public LinkTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TickWait, CountsWholeTicks) {
  const TickCase& c = GetParam();
  // Starts a little after a tick, so the first tick counted comes early and the wait is shorter
  // than its number of whole ticks.
  fake.now = 0.01;
  console.TICKWAIT(c.seconds);
  double waited = fake.now - 0.01;
  EXPECT_GE(waited, c.atLeast - 1e-6);
  EXPECT_LE(waited, c.atMost + 1e-3);
}

// One second is 18.2 ticks, counted as 18; starting part-way into a tick it lasts from 17 to 18 of
// them. 0.2 s is 3.64 ticks, counted as 3, and 0.05 s is less than one, so there is no wait. An
// hour or a negative time also returns at once.
INSTANTIATE_TEST_SUITE_P(Cases, TickWait,
                         ::testing::Values(TickCase{0.05, 0, 0}, TickCase{3600, 0, 0},
                                           TickCase{-1, 0, 0}, TickCase{1, 17 / 18.2, 18 / 18.2},
                                           TickCase{0.2, 2 / 18.2, 3 / 18.2}),
                         CaseNumber());

TEST_F(LinkTest, PromptLineTrimsUnquotesAndRejectsCommas) {
  console.setGraphicsScreen();
  fake.type("  on  \r");
  console.moveCursor(5, 1);
  EXPECT_EQ(console.promptLine("ANSWER: "), "on");
  // Both answers are typed ahead. "A,B" is refused, as a bare comma would part two items, and the
  // prompt asks again; the second answer is in quotes, so its comma is taken as text.
  fake.type("A,B\r\"x, y\"\r");
  console.moveCursor(7, 1);
  EXPECT_EQ(console.promptLine("ANSWER: "), "x, y");
  EXPECT_NE(fake.frame.textRow(8).find("Redo from start"), std::string::npos);
  fake.type("A,B\r");
  EXPECT_EQ(console.promptRawLine("RAW: "), "A,B");
}

TEST_F(LinkTest, PromptLineEditsWithBackspace) {
  console.setGraphicsScreen();
  console.moveCursor(3, 1);
  fake.type("ABX\bC\r");
  EXPECT_EQ(console.promptLine("> "), "ABC");
  // The screen has to follow the edit as well: the X is gone, C stands in its place, and a blank
  // comes after it.
  EXPECT_EQ(fake.frame.textRow(3).substr(0, 6), "> ABC ");
}

// The key ends the pause but is not taken from the queue, so whoever reads keys next still gets Q.
// Once pollKey has taken it, the second pause runs its full two seconds.
TEST_F(LinkTest, PauseOrKeyEndsOnAKeyAndLeavesIt) {
  fake.scheduledKeys.push_back({0.5, "Q"});
  console.pauseOrKey(2);
  EXPECT_LT(fake.now, 1.0);
  EXPECT_EQ(console.pollKey(), "Q");
  fake.now = 0;
  console.pauseOrKey(2);
  EXPECT_NEAR(fake.now, 2.0, 1e-9);
}

TEST_F(LinkTest, BlankingRoutinesClearTheirRows) {
  console.setGraphicsScreen();
  for (int row = 1; row <= 28; ++row) console.printAt(row, 1, "XXXX");
  console.CLR22END();
  console.CLR919();
  for (int row = 1; row <= 28; ++row) {
    // CLR919 clears rows 9 to 19 and CLR22END rows 22 to 28. Rows 20 and 21 between them must keep
    // their text, as must rows 1 to 8.
    bool blank = (row >= 9 && row <= 19) || row >= 22;
    EXPECT_EQ(fake.frame.textRow(row).substr(0, 4) == "    ", blank) << row;
  }
}

TEST(WindowClosed, DuringTheOptionsSummaryEndsTheProgramCleanly) {
  struct ClosedAtOnce : FakeMachine {
    // The first wait throws the stop request, so the program ends at the earliest moment it can.
    // What was drawn before that wait is still in the frame and is checked below.
    void wait(double) override { throw StopRequest{true}; }
  } closed;
  Machine machine = closed.machine();
  EXPECT_EQ(runTalvor(machine), 0);
  EXPECT_NE(closed.frame.textRow(23).find("RUNTIME OPTIONS"), std::string::npos);
}

TEST(MalformedFiles, DoNotStopTheProgram) {
  std::string garbage;
  // 7919 is odd, so each run of 256 steps yields every byte value once, with NUL, quotes and both
  // line-end bytes among them.
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919) % 256);
  garbage += std::string(20000, ',') + std::string(20000, '"');
  // The first line names a good port, because a bad one would be refused at start and the garbage
  // behind it would prove nothing. The script then has to reach the command prompt.
  const ScriptResult result =
      runScript("start\nrun 5\nexpect 20 COMMAND>\n",
                {{"TALVOR.CFG", "COM1\r\n" + garbage}, {"SUNITS.R8A", garbage + "\n9,\n,,,\n"}});
  EXPECT_EQ(result.status, 0) << result.out << result.err;
}

}  // namespace
}  // namespace talvor::testing
