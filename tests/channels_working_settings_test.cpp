// Setting the receiver to a record with "Q", against the receiver emulator on the runner's
// machine: the next status report must show the record's settings and frequency.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channels/byte_form.h"
#include "radio/s_meter.h"
#include "radio/s_unit_table.h"
#include "radio/status_decode_table.h"
#include "radio/status_report.h"
#include "screen/status_refresh.h"
#include "text/text_helpers.h"
#include "tools/virtual_machine.h"

namespace talvor {
namespace {

constexpr double kNoon = 12 * 3600.0;

struct Rig {
  sim::Receiver radio{sim::Model::R8B, kNoon};
  runner::VirtualMachine vm{radio, kNoon};
  Machine machine = vm.machine();
  Program program{machine};

  Rig() {
    vm.grant(1000);
    vm.setOnBlocked([] { throw StopRequest{}; });
    loadStatusDecodeTable(program.decodeTable);
    loadSUnitTable(program.machine.files, program.sUnits);
    std::string error;
    program.link.OCOMM("virtual", error);
    program.console.setGraphicsScreen();
  }

  // The settings of the last report, blanks trimmed, in the order of a record.
  std::vector<std::string> reported() {
    const RadioState& r = program.radio;
    std::vector<std::string> fields = {r.units,   r.syncState, r.noiseBlanker,
                                       r.agc,     r.gain,      r.notchState,
                                       r.antenna, r.mode,      r.bandwidth};
    for (std::string& field : fields) field = trimBlanks(field);
    return fields;
  }
};

ChannelRecord record(const char* units, const char* sync, const char* blanker, const char* agc,
                     const char* gain, const char* notch, const char* antenna, const char* mode,
                     const char* bandwidth, const char* frequency) {
  return ChannelRecord{"5",   units,   sync, "OFF",     blanker,   agc,      gain,
                       notch, antenna, mode, bandwidth, frequency, "NOTSENT"};
}

TEST(WorkingSettings, ReceiverTakesTheRecordSentWithQ) {
  struct Case {
    ChannelRecord record;
    std::vector<std::string> settings;  // as the report shows them; no gain shows as blanks
    const char* frequency;              // report characters 13 to 22
  };
  const std::vector<Case> cases = {
      {record("M", "OFF", "OFF", "F", "NONE", "OFF", "1", "AM", "6.0", "  7.10000"),
       {"M", "OFF", "OFF", "F", "", "OFF", "1", "AM", "6.0"},
       " 7.10000 M"},
      // The flag example, at 0.5 MHz shown in kHz.
      {record("K", "ON", "W", "S", "ATTN", "ON", "VHF", "CW", "2.3", " .5"),
       {"K", "ON", "W", "S", "ATTN", "ON", "VHF", "CW", "2.3"},
       "  500.00 k"},
      // The padded texts a memory read leaves in the working channel.
      {record("M", "ON ", "N  ", "OFF", "PRE ", "OFF", "2  ", "USB ", "0.5", " 14.23456"),
       {"M", "ON", "N", "OFF", "PRE", "OFF", "2", "USB", "0.5"},
       "14.23456 M"},
      {record("K", "OFF", "OFF", "S", "OFF", "ON", "1", "RTTY", "1.8", " 29.99999"),
       {"K", "OFF", "OFF", "S", "", "ON", "1", "RTTY", "1.8"},
       "29999.99 k"},
      {record("M", "OFF", "OFF", "S", "NONE", "OFF", "1", "LSB", "4.0", "  0.10000"),
       {"M", "OFF", "OFF", "S", "", "OFF", "1", "LSB", "4.0"},
       " 0.10000 M"},
      {record("M", "OFF", "OFF", "S", "NONE", "OFF", "1", "FM", "4.0", " 15"),
       {"M", "OFF", "OFF", "S", "", "OFF", "1", "FM", "4.0"},
       "15.00000 M"},
  };
  Rig rig;
  // From memory operation: Q puts the receiver back on its VFO.
  rig.program.link.sendCommand("PR");
  rig.program.link.SSLEEP(kSettingSettle);
  rig.program.link.sendCommand("7");
  rig.program.link.SSLEEP(kSettingSettle);
  rig.program.link.sendCommand("C7");
  rig.program.link.SSLEEP(kSettingSettle);
  ASSERT_TRUE(REFRESH(rig.program));
  ASSERT_EQ(rig.program.report.window.substr(0, 4), "*007");

  for (const Case& c : cases) {
    QOUT(rig.program, 0.03, c.record);
    ASSERT_TRUE(REFRESH(rig.program)) << c.frequency;
    const std::string& report = rig.program.report.window;
    EXPECT_EQ(rig.reported(), c.settings) << c.frequency;
    EXPECT_EQ(report.substr(12, 10), c.frequency);
    EXPECT_EQ(report[0], ' ') << c.frequency;
    EXPECT_EQ(report.find("NOTSENT"), std::string::npos);
  }
}

}  // namespace
}  // namespace talvor
