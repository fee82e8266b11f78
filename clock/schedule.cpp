#include "clock/schedule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "channels/byte_form.h"
#include "clock/schedule_file.h"
#include "clock/schedule_screen.h"
#include "display/clock_display.h"
#include "display/link_notices.h"
#include "display/standing_message.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "radio/controls.h"
#include "radio/frequency_hz.h"
#include "radio/receiver_commands.h"
#include "radio/status_report.h"
#include "record/recorder.h"
#include "screen/line_editor.h"
#include "screen/s_meter_display.h"
#include "screen/status_display.h"
#include "screen/status_refresh.h"
#include "text/file_items.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

constexpr int kNameRow = 13;
constexpr int kNameColumn = 21;
constexpr int kMessageRow = 21;
constexpr int kMessageColumn = 12;

// The state of one run of the schedule.
struct ScheduleRun {
  std::string fileName;
  int count = 0;
  int current = 1;      // the entry waited for or running
  int loaded = 0;       // the entry last read and shown
  bool active = false;  // while the current entry's window runs
  bool powered = true;  // while the receiver is taken to be on
  int start = 0;        // the current entry's window, UTC as HH * 100 + MM
  int end = 0;
  ScheduleRecord entry;
  std::string frequencyText;  // the entry's frequency in its own units
  float tolerance = 0;
  double refreshMark = 0;
  float utcShift = 0;    // from the PC clock to UTC
  float localShift = 0;  // from the PC clock to local time
  int clockMinute = -1;  // the PC minute `now` and `local` were worked out for
  int now = 0;           // UTC as HH * 100 + MM
  std::string utcText;   // as rows 15 and 16 show them
  std::string localText;
  bool silent = false;        // the last report asked for did not come
  bool setWhileGone = false;  // the entry started while the device was unplugged
  bool settingAgain = false;  // the entry is set again now that the device is back
};

// Whatever ends the run (E, or the program stopped where it is), the work file goes and the
// shared display state is as the command loop expects it.
class RunGuard {
 public:
  explicit RunGuard(Program& program)
      : program_(program),
        giveUpAfter_(program.report.giveUpAfter),
        scanDisplay_(program.display.scanDisplay) {}
  ~RunGuard() {
    program_.machine.files.remove(kScheduleWorkFile);
    program_.report.giveUpAfter = giveUpAfter_;
    program_.display.scanDisplay = scanDisplay_;
    program_.display.goFrequencyText.clear();
    program_.display.goNameText.clear();
  }
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;

 private:
  Program& program_;
  double giveUpAfter_;
  bool scanDisplay_;
};

std::string nameField(const std::string& name) {
  return formatMask("\\        \\", name);
}

std::string fourDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", value);
  const std::string digits = text;
  return digits.substr(digits.size() - 4);
}

// Writes the text unless the screen shows it already: the loop runs twenty times a second and
// most passes change nothing.
void showUnlessShown(Console& console, int row, int column, const std::string& text) {
  const Framebuffer& frame = console.frame();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::uint8_t shown = frame.cellChar(row, column + static_cast<int>(i));
    if ((shown == 0 ? ' ' : shown) != static_cast<std::uint8_t>(text[i])) {
      console.printAt(row, column, text);
      return;
    }
  }
}

void powerOn(Program& program) {
  talvor::powerOn(program.link);
}

// The message on row 21 follows the last attempt to hear from the receiver.
void noteAnswer(Program& program, ScheduleRun& run, bool answered) {
  Console& console = program.console;
  if (answered) {
    if (run.silent) console.blankRow(kMessageRow);
    run.silent = false;
  } else {
    // The row may hold a longer notice of the link's, which would show through.
    console.blankRow(kMessageRow);
    console.printAt(kMessageRow, kMessageColumn, kScheduleNoResponse);
    run.silent = true;
  }
}

// The status refresh and the S-meter; a receiver that does not answer within the wait is
// noted and left.
bool refreshStatus(Program& program, ScheduleRun& run) {
  const bool answered = REFRESH(program);
  noteAnswer(program, run, answered);
  if (answered) SUNITS(program, program.report.window, "RSS");
  return answered;
}

void loadEntry(Program& program, ScheduleRun& run) {
  const RuntimeOptions& options = program.options;
  run.loaded = run.current;
  GETREC(program.machine.files, options.model, run.current, run.entry);
  SCHDCMDS(program, run.fileName);
  PRTSCHD(program, options.model, run.current, run.count);

  const std::string& startField = run.entry.startField;
  const std::string& endField = run.entry.endField;
  run.start = UTCER(contains(startField, "L") ? options.utcOffsetHours : 0, timeDigits(startField));
  run.end = UTCER(contains(endField, "L") ? options.utcOffsetHours : 0, timeDigits(endField));

  const ChannelRecord& setting = run.entry.setting;
  if (setting.units == "K") {
    float mhz = textToNumber(setting.frequencyText);
    RNDFREQ("M", mhz);
    run.frequencyText = numberToText(mhz * 1000);
    run.tolerance = 2.51f;
  } else {
    run.frequencyText = setting.frequencyText;
    run.tolerance = 0.00251f;
  }
  program.display.goFrequencyText.clear();
  program.display.goNameText.clear();
  run.refreshMark = program.machine.clock.elapsed();
}

// What the entry's window is recorded as: its own frequency, name and settings.
RecordingTake entryTake(const ScheduleRun& run) {
  const ChannelRecord& setting = run.entry.setting;
  const long long hertz = frequencyHzOfDigits(run.frequencyText, setting.units == "K");
  return {static_cast<double>(std::max(hertz, 0LL)) / 1000, setting.nameText, setting.mode,
          setting.bandwidth};
}

void startEntry(Program& program, ScheduleRun& run) {
  Console& console = program.console;
  run.active = true;
  run.powered = true;
  // The recording spans the window, from the moment it opens: setting the entry again once the
  // device is back goes on with the window's file.
  const bool recordingGoesOn = run.settingAgain && program.recording.active;
  run.settingAgain = false;
  if (contains(run.entry.startField, "TO") && !recordingGoesOn)
    tapeRelayOn(program, entryTake(run));
  powerOn(program);
  console.printAt(20, kSpacebarHintColumn, std::string(kSpacebarHintWidth, ' '));
  console.printAt(25, 1, " CURRENT>");
  console.printAt(26, 1, " CURRENT>");
  if (contains(run.entry.startField, "TO")) setTapeRelay(program.link, true);

  console.blankRow(kMessageRow);
  run.silent = false;
  GETREC(program.machine.files, program.options.model, run.current, run.entry);
  const ChannelRecord& setting = run.entry.setting;
  setWorkingChannel(program, setting);
  QOUT(program, kSettingSettle, setting);
  program.display.scanDisplay = true;
  const bool answered = REFRESH(program);
  noteAnswer(program, run, answered);
  console.printAt(kNameRow, kNameColumn, nameField(setting.nameText));
  if (answered) SUNITS(program, program.report.window, "RSS");

  program.display.goFrequencyText = run.frequencyText;
  program.display.goNameText = setting.nameText;
  program.report.window.clear();
}

void endEntry(Program& program, ScheduleRun& run) {
  ++run.current;
  run.active = false;
  // Shown afresh even when the list has one entry and it stays current.
  run.loaded = 0;
  if (contains(run.entry.endField, "TF")) {
    tapeRelayOff(program);
    setTapeRelay(program.link, false);
  }
  if (contains(run.entry.endField, "RF")) {
    tapeRelayOff(program);
    powerOff(program.link, kQuerySettle);
    program.console.CLR919();
    run.powered = false;
  }
}

// The entry's name stays while the receiver is on the entry's frequency.
void showEntryName(Program& program, const ScheduleRun& run) {
  const StatusReport& report = program.report;
  const bool tunedAway = isValidReport(report.window) &&
                         std::fabs(textToNumber(reportCharacters(report.window, 13, 8)) -
                                   textToNumber(run.frequencyText)) > run.tolerance;
  showUnlessShown(program.console, kNameRow, kNameColumn,
                  tunedAway ? std::string(10, ' ') : nameField(run.entry.setting.nameText));
}

// The time of day is read on every pass, so that a clock set by hand or by the system moves
// the windows with it.
void showClocks(Program& program, ScheduleRun& run) {
  const long seconds = static_cast<long>(program.machine.clock.timeOfDay());
  const int minute = static_cast<int>((seconds / 60) % 1440);
  if (minute != run.clockMinute) {
    run.clockMinute = minute;
    char hhmm[8];
    std::snprintf(hhmm, sizeof hhmm, "%02d%02d", minute / 60, minute % 60);
    run.now = UTCER(run.utcShift, hhmm);
    run.utcText = fourDigits(run.now) + " UTC";
    run.localText = fourDigits(LOCALER(run.localShift, hhmm)) + " LOCAL";
  }
  showUnlessShown(program.console, 15, 1, run.utcText);
  showUnlessShown(program.console, 16, 1, run.localText);
}

bool windowOpen(int start, int end, int now) {
  if (start <= end) return start <= now && now < end;
  return now >= start || now < end;
}

bool windowClosed(int start, int end, int now) {
  if (start <= end) return now >= end;
  return end <= now && now < start;
}

// Space: the receiver on when it is off, off when no entry runs.
void switchPower(Program& program, ScheduleRun& run) {
  if (!run.powered) {
    powerOn(program);
    run.powered = true;
    refreshStatus(program, run);
  } else if (!run.active) {
    tapeRelayOff(program);
    powerOff(program.link, kQuerySettle);
    program.console.CLR919();
    run.powered = false;
  }
}

void runEntries(Program& program, ScheduleRun& run) {
  Clock& clock = program.machine.clock;
  Console& console = program.console;
  for (;;) {
    if (run.current < 1) run.current = run.count;
    if (run.current > run.count) run.current = 1;
    if (run.current != run.loaded) loadEntry(program, run);

    if (!run.powered) run.refreshMark = clock.elapsed();
    program.display.scanDisplay = run.active;
    const double markBefore = run.refreshMark;
    const std::string key = INNER2(program, run.refreshMark);
    if (run.refreshMark != markBefore) noteAnswer(program, run, program.report.valid);

    if (run.active) showEntryName(program, run);

    if (key.size() == 2) console.printAt(kNameRow, kNameColumn, std::string(10, ' '));
    if (keys::isExtended(key, keys::kUp) && run.current >= 2) {
      --run.current;
      run.active = false;
      continue;
    }
    if (keys::isExtended(key, keys::kDown) && run.current <= run.count - 1) {
      ++run.current;
      run.active = false;
      continue;
    }
    if (key == " ") switchPower(program, run);
    if (key == "E") return;

    showClocks(program, run);
    // An entry whose commands went nowhere is set again once the device is back.
    if (run.active && run.setWhileGone && !program.link.disconnected()) {
      run.active = false;
      run.setWhileGone = false;
      run.settingAgain = true;
    }
    if (!run.active && windowOpen(run.start, run.end, run.now)) {
      startEntry(program, run);
      run.setWhileGone = program.link.disconnected();
      continue;
    }
    run.settingAgain = false;
    if (run.active && windowClosed(run.start, run.end, run.now)) {
      endEntry(program, run);
      continue;
    }
    if (key.empty()) clock.wait(kSchedulePass);
  }
}

void endSchedule(Program& program) {
  tapeRelayOff(program);
  Console& console = program.console;
  program.machine.files.remove(kScheduleWorkFile);
  console.printAt(kNameRow, kNameColumn, std::string(10, ' '));
  console.blankRow(20);
  console.blankRow(21);
  console.CLR22END();
  console.printAt(20, 32, "EXITING SCHEDULE");
  powerOn(program);
  program.display.goFrequencyText.clear();
  program.display.goNameText.clear();
  console.CLR22END();
}

}  // namespace

std::string SCHEDULE(Program& program) {
  // The link's notices go to the row of the schedule's own message about the receiver.
  const NoticePlace notices(program.display, 21, 12);
  RunGuard guard(program);
  ScheduleRun run;
  const bool noValidEntry = INSCHED(program, run.fileName);
  if (FILEXIST(program.machine.files, kScheduleWorkFile) == 1) {
    Console& console = program.console;
    console.blankRow(20);
    console.blankRow(21);
    console.CLR22END();
    run.count = scheduleEntryCount(program.machine.files);
    if (run.count > 0) {
      SCHDCMDS(program, run.fileName);
      const bool pcKeepsLocal = pcClockIsLocal(program.options.clockBasis);
      run.utcShift = pcKeepsLocal ? program.options.utcOffsetHours : 0;
      run.localShift = pcKeepsLocal ? 0 : program.options.utcOffsetHours;
      // Nobody need be there to give up a wait for the receiver.
      program.report.giveUpAfter = kScheduleReportWait;
      runEntries(program, run);
    }
  }
  endSchedule(program);
  return noValidEntry ? run.fileName : "";
}

void scheduleCommand(Program& program) {
  program.console.CLR22END();
  const std::string withoutEntry = SCHEDULE(program);
  redrawStatusScreen(program);
  program.loop.helpRedraw = true;
  if (!withoutEntry.empty())
    showStandingMessage(program, 21, 12, "NO VALID ENTRY IN " + withoutEntry);
}

}  // namespace talvor
