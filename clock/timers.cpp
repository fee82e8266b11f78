// The receiver's two timers: one on or off time asked for or set (T1O, T1F, T2O, T2F), and
// the on/off pair of one timer on one line (TIMER 1, TIMER 2).
#include "clock/timers.h"

#include <array>
#include <utility>

#include "clock/receiver_query.h"
#include "screen/status_display.h"

namespace talvor {

namespace {

constexpr std::array<std::pair<const char*, const char*>, 4> kTimerLabels{{
    {"T1O", "TIMER 1 ON: "},
    {"T1F", "TIMER 1 OFF: "},
    {"T2O", "TIMER 2 ON: "},
    {"T2F", "TIMER 2 OFF: "},
}};

// "" for a code that names no timer time.
std::string timerLabel(const std::string& code) {
  for (const auto& [timerCode, label] : kTimerLabels)
    if (code == timerCode) return label;
  return "";
}

// A timer time as the last five characters of the receiver's answer ("08:00"); a receiver
// that did not answer shows dashes rather than an earlier answer.
std::string timerTime(Program& program, const std::string& query) {
  queryReceiver(program, query);
  const std::string& reply = program.loop.replyText;
  if (reply.empty()) return "--:--";
  return reply.size() > 5 ? reply.substr(reply.size() - 5) : reply;
}

}  // namespace

void timerTimeCommand(Program& program) {
  std::string& command = program.loop.commandText;
  if (!command.empty() && command.back() == '?') command = command.substr(0, 3);
  const std::string query = command.substr(0, 3);

  queryReceiver(program, command);
  if (command.size() != 3) queryReceiver(program, query);

  program.console.blankRow(22);
  refreshDisplay(program);
  const std::string label = timerLabel(query);
  if (!label.empty()) program.console.printAt(21, 12, label + program.loop.replyText);
}

void timerPairQuery(Program& program) {
  std::string& command = program.loop.commandText;
  command = command.substr(0, 7);
  const char timer = command.empty() ? '1' : command.back();
  const std::string onTime = timerTime(program, std::string("T") + timer + "O");
  const std::string offTime = timerTime(program, std::string("T") + timer + "F");

  program.console.blankRow(22);
  refreshDisplay(program);
  program.console.printAt(21, 12, command + "  ON: " + onTime + "  OFF: " + offTime);
}

}  // namespace talvor
