// Closing the window (or a stop signal, which ends the program the same way) while the scan
// command mode runs stops the receiver's scan before the port is closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/talvor.h"
#include "tools/virtual_machine.h"

namespace talvor {
namespace {

constexpr double kNoon = 12 * 3600.0;

// Types one line a second after the wake-up, then stops the program as a closed window does:
// the stop comes out of one wait, and the way out may wait as it likes.
std::vector<std::string> sentWhenStoppedIn(const std::vector<std::string>& lines) {
  sim::Receiver radio{sim::Model::R8B, kNoon};
  runner::VirtualMachine vm{radio, kNoon};
  std::size_t next = 0;
  bool stopped = false;
  vm.grant(4);
  vm.setOnBlocked([&] {
    if (next < lines.size()) {
      for (char c : lines[next++]) vm.queueKey(std::string(1, c));
      vm.queueKey("\r");
      vm.grant(1);
    } else if (!stopped) {
      stopped = true;
      vm.grant(60);
      throw StopRequest{true};
    } else {
      throw StopRequest{};  // the way out waited a minute: something is wrong
    }
  });
  Machine machine = vm.machine();
  EXPECT_EQ(runTalvor(machine, TalvorCommandLine{}), 0);
  return vm.takeSentLines();
}

TEST(StopInScanMode, SendsScfBeforeThePortCloses) {
  const std::vector<std::string> sent =
      sentWhenStoppedIn({"SCAN", "A-B", "CARR", "M", "K", "7000", "7100", "Y", " ", ""});
  ASSERT_FALSE(sent.empty());
  std::string all;
  for (const std::string& line : sent) all += line + "\n";
  EXPECT_EQ(sent.back(), "> SCF") << all;
}

TEST(StopInScanMode, SendsNothingMoreAtThePrompt) {
  const std::vector<std::string> sent = sentWhenStoppedIn({"AGC FAST"});
  ASSERT_FALSE(sent.empty());
  EXPECT_NE(sent.back(), "> SCF");
}

}  // namespace
}  // namespace talvor
