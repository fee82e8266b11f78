// The memory read over a real pseudo-terminal, with build/talvor-sim killed in the middle of
// it: the backup already on disk stays as it was.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "channels/read_memories.h"
#include "platform/disk.h"
#include "platform/posix_serial.h"
#include "platform/system_clock.h"
#include "state/program.h"
#include "support/fake_machine.h"
#include "support/no_front_end.h"
#include "support/process_support.h"

namespace talvor::testing {
namespace {

TEST(OnARealLine, AReceiverKilledDuringBackupLeavesTheOldFile) {
  const std::string dir = makeTempDirectory("lostbackup");
  Child sim = startProcess(std::string(TALVOR_BINARY_DIR) + "/talvor-sim", {"R8B"}, dir);
  const std::string device = readLine(sim, 10);
  ASSERT_EQ(device.rfind("/dev/", 0), 0u) << device;

  // The program works in the current directory.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  const std::string backup = "R8BACKUP.SAV";
  const std::string old = "OLD BACKUP\r\n";
  std::ofstream(backup, std::ios::binary) << old;

  // The program's own serial port, clock and disk; keys and screen from the small fake machine.
  PosixSerialPort port;
  NoFrontEnd frontEnd;
  SystemClock clock(port, frontEnd);
  FakeMachine fake;
  Disk disk;
  Machine machine{clock, fake, port, fake.frame, fake, fake, disk};
  Program program{machine};
  std::string error;
  ASSERT_TRUE(program.link.OCOMM(device, error)) << error;
  program.console.setGraphicsScreen();
  program.options.model = "R8B";

  // Killed once a few blocks have been answered.
  std::thread killer([&] {
    waitForText(sim.stderrPath, "BR 20, 29", 20);
    ::kill(sim.pid, SIGKILL);
  });
  program.loop.backupFlag = "YES";
  readMemories(program, "000", "999", backup);
  killer.join();
  program.link.closeLink();
  stopProcess(sim);
  const std::string left = readText(backup);
  std::filesystem::current_path(before);

  EXPECT_EQ(left, old);
  const std::string row22 = fake.frame.textRow(22);
  EXPECT_NE(row22.find("NO ANSWER FROM RADIO AT CHANNEL"), std::string::npos) << row22;
  EXPECT_NE(row22.find("- R8BACKUP.SAV NOT WRITTEN"), std::string::npos) << row22;
}

}  // namespace
}  // namespace talvor::testing
