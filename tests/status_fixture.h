// A Program on the small fake machine, for the status report, display and meter tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "radio/s_meter.h"
#include "radio/s_unit_table.h"
#include "radio/status_decode_table.h"
#include "radio/status_report.h"
#include "screen/status_refresh.h"
#include "state/program.h"
#include "support/fake_machine.h"

namespace talvor::testing {

// The fake machine, plus what these tests need of time passing: a reply that arrives at a
// given time, and the text of row 21 seen at every wait (messages that are up only while the
// program waits).
class StatusMachine : public FakeMachine {
 public:
  void wait(double seconds) override {
    // A key that comes during the wait ends it.
    if (!scheduledKeys.empty() && scheduledKeys.front().first > now &&
        scheduledKeys.front().first < now + seconds)
      seconds = scheduledKeys.front().first - now;
    FakeMachine::wait(seconds);
    if (replyAt >= 0 && now >= replyAt) {
      incoming += reply;
      replyAt = -1;
    }
    const std::string row21 = frame.textRow(21);
    if (row21.find_first_not_of(' ') != std::string::npos) lastRow21 = row21;
  }

  double replyAt = -1;
  std::string reply;
  std::string lastRow21;
};

// A 35-character status report laid out as the receiver sends it.
inline std::string statusReport(const std::string& digits,
                                const std::string& frequency = " 7.10000",
                                const std::string& name = "       ",
                                const std::string& signal = "00", char memory = ' ',
                                const std::string& channel = "000") {
  const char unit = digits.size() == 5 && (digits[4] - '0') % 2 == 0 ? 'k' : 'M';
  return std::string(1, memory) + channel + " " + digits + "  " + frequency + " " + unit + "Hz " +
         name + " " + signal;
}

class StatusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loadStatusDecodeTable(program.decodeTable);
    loadSUnitTable(program.machine.files, program.sUnits);
    program.console.setGraphicsScreen();
    std::string error;
    program.link.OCOMM("fake", error);
  }

  // Puts the report in the window and decodes it, as a refresh that got it does.
  void decode(const std::string& report) {
    program.report.window = report;
    DISPR8A(program);
  }

  // `length` characters of row `row` from column `column`.
  std::string text(int row, int column, int length) {
    return fake.frame.textRow(row).substr(static_cast<std::size_t>(column - 1),
                                          static_cast<std::size_t>(length));
  }
  bool rowBlank(int row) {
    return fake.frame.textRow(row).find_first_not_of(' ') == std::string::npos;
  }
  int pixel(int x, int y) { return fake.frame.pixel(x, y); }

  StatusMachine fake;
  Machine machine = fake.machine();
  Program program{machine};
};

}  // namespace talvor::testing
