// The schedule run on the virtual machine with the clock set under it, and started on files
// that give it nothing to run.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "clock/schedule.h"
#include "clock/schedule_record.h"
#include "radio/s_unit_table.h"
#include "radio/status_decode_table.h"
#include "radio/status_report.h"
#include "tests/support/script_support.h"
#include "tools/virtual_machine.h"

namespace talvor {
namespace {

namespace fs = std::filesystem;

constexpr double kNoon = 12 * 3600.0;
const char* kEntry = "1,M,OFF,OFF,OFF,S,OFF,OFF,1,AM,6.0,9.58,\"RADIO A\",2300TO,0100TFRF\r\n";

// The virtual machine, with the waits it was asked for kept.
class CountingMachine : public runner::VirtualMachine {
 public:
  using VirtualMachine::VirtualMachine;
  void wait(double seconds) override {
    waits.push_back(seconds);
    VirtualMachine::wait(seconds);
  }
  std::vector<double> waits;
};

// A directory of its own for the files, the program in it, and the test's steps: each runs
// when the program has used up the time granted so far.
class ScheduleRig : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("talvor-schedule-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    before_ = fs::current_path();
    fs::current_path(dir_);
    std::ofstream("SKED.TXT", std::ios::binary) << kEntry;

    loadStatusDecodeTable(program.decodeTable);
    loadSUnitTable(program.machine.files, program.sUnits);
    program.options.model = "R8B";
    program.options.clockBasis = "UTC";
    std::string error;
    program.link.OCOMM("virtual", error);
    program.console.setGraphicsScreen();
    vm.setOnBlocked([this] {
      if (steps.empty()) throw StopRequest{};
      auto step = steps.front();
      steps.pop_front();
      step();
    });
    for (char c : std::string("SKED.TXT\r")) vm.queueKey(std::string(1, c));
  }
  void TearDown() override {
    fs::current_path(before_);
    fs::remove_all(dir_);
  }

  // Runs the schedule through the steps; the last one stops the program where it is.
  void runSchedule() {
    vm.grant(2);
    EXPECT_THROW(SCHEDULE(program), StopRequest);
  }
  std::string sent() {
    std::string text;
    for (const std::string& line : vm.takeSentLines()) text += line + "\n";
    return text;
  }
  std::string row(int n) { return vm.frame().textRow(n); }
  void setClock(int h, int m, double s) { vm.setTimeOfDay(h * 3600.0 + m * 60 + s); }

  sim::Receiver radio{sim::Model::R8B, kNoon};
  CountingMachine vm{radio, kNoon};
  Machine machine = vm.machine();
  Program program{machine};
  std::deque<std::function<void()>> steps;

 private:
  fs::path dir_;
  fs::path before_;
};

TEST_F(ScheduleRig, WindowsFollowTheClockWhenItIsSet) {
  steps = {
      [&] {
        EXPECT_EQ(sent(), "");
        EXPECT_NE(row(25).find("   NEXT>"), std::string::npos);
        setClock(22, 59, 59.99);  // set forward by the system
        vm.grant(0.06);
      },
      [&] {
        // Within a pass of 23:00 the first command is out.
        EXPECT_EQ(sent(), "> PO\n");
        vm.grant(10);
      },
      [&] {
        EXPECT_EQ(sent().substr(0, 19), "> PO\n> TO\n> Q<10><0");
        EXPECT_NE(row(25).find(" CURRENT>"), std::string::npos);
        setClock(12, 0, 0);  // set back: the window is closed
        vm.grant(1);
      },
      [&] {
        EXPECT_EQ(sent(), "> TF\n> PF\n");
        // The only entry is current again, waiting.
        EXPECT_NE(row(25).find("   NEXT>"), std::string::npos);
        EXPECT_NE(row(20).find("<spacebar> ON/OFF"), std::string::npos);
        setClock(23, 30, 0);
        vm.grant(5);
      },
      [&] {
        EXPECT_EQ(sent().substr(0, 15), "> PO\n> PO\n> TO\n");
        EXPECT_EQ(fs::file_size(kScheduleWorkFile), kScheduleRecordSize);
      },
  };
  runSchedule();
  // Stopped while it ran: the work file went all the same, and refreshes wait as before.
  EXPECT_FALSE(fs::exists(kScheduleWorkFile));
  EXPECT_EQ(program.report.giveUpAfter, 0);
}

TEST_F(ScheduleRig, SleepsBetweenPassesAtMostAPassLong) {
  program.display.refreshPeriod = 1000000;
  steps = {
      [&] {
        vm.waits.clear();
        vm.grant(60);
      },
      [&] {
        ASSERT_FALSE(vm.waits.empty());
        double longest = 0;
        for (double w : vm.waits) longest = std::max(longest, w);
        EXPECT_LE(longest, kSchedulePass);
        EXPECT_NEAR(static_cast<double>(vm.waits.size()), 60 / kSchedulePass, 5);
      },
  };
  runSchedule();
}

TEST(ScheduleStart, NothingToRunEndsAtOnce) {
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) % 256);
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"", {}, ""},
      {"NONE.TXT", {}, "FILE DOES NOT EXIST"},
      {"EMPTY.TXT", {{"EMPTY.TXT", ""}}, "FILE DOES NOT EXIST"},
      {"BINARY.BIN", {{"BINARY.BIN", binary}}, ""},
      {"HEADING.TXT", {{"HEADING.TXT", "CH,A,B,C,D,E,F,G,H,I,J,K,L,M,N\r\n,,\r\n"}}, ""},
  };
  for (const Case& c : cases) {
    const std::string script = std::string("run 3\nline SCHED\nrun 0.5\nline ") + c.name +
                               "\nrun 0.5\nrow 22\nrun 3\nrow 20\nfile SCHEDULE.RND\n";
    const auto result = testing::runScript(script, c.files);
    ASSERT_EQ(result.status, 0) << c.name << result.err;
    const std::string row22 = result.out.substr(0, result.out.find('\n'));
    EXPECT_EQ(row22.substr(3 + 14, std::string(c.message).size()), c.message) << c.name;
    EXPECT_NE(result.out.find("COMMAND>"), std::string::npos) << c.name;
    EXPECT_EQ(testing::sentLines(result.out), "") << c.name;
  }
}

}  // namespace
}  // namespace talvor
