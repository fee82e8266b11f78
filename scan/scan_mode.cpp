#include "scan/scan_mode.h"

#include <algorithm>
#include <limits>

#include "channels/scan_display.h"
#include "display/clock_display.h"
#include "display/link_notices.h"
#include "radio/controls.h"
#include "radio/receiver_commands.h"
#include "radio/status_report.h"
#include "scan/scan_data_form.h"
#include "scan/scan_line_editor.h"
#include "scan/scan_log.h"
#include "scan/scan_mode_screen.h"
#include "scan/scan_reports.h"
#include "scan/scan_routines.h"
#include "screen/s_meter_display.h"
#include "screen/status_display.h"
#include "screen/status_refresh.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

constexpr double kKeyPollInterval = 0.03;
constexpr double kReportGap = 0.8;
constexpr double kIdleRefreshPeriod = 5;
constexpr double kAfterRefresh = 0.5;
// A stop asked for by the operator is given longer to take effect than a repeated one.
constexpr double kOperatorStopSettle = 1.0;
constexpr int kNoAnswerShown = 2;
// The longest the polling loop sleeps when nothing is due sooner.
constexpr double kLongestRest = 5.0;
const double kNever = -std::numeric_limits<double>::infinity();

class ScanMode {
 public:
  explicit ScanMode(Program& program)
      : program_(program),
        console_(program.console),
        link_(program.link),
        clock_(program.machine.clock),
        scan_(program.scan) {}

  void run() {
    // The mode's messages are on row 21; row 22 is its command line.
    const NoticePlace notices(program_.display, 21, 12);
    lockPanel(link_);
    scanning_ = awaitingReport_ = unrecognized_ = false;
    editor_.clear();
    receiverText_.clear();
    lastKeyPoll_ = kNever;
    lastRefresh_ = clock_.elapsed();

    Next next = Next::LoopTop;
    for (;;) {
      switch (next) {
        case Next::LoopTop:
          drawMode();
          next = poll();
          break;
        case Next::Poll:
          next = poll();
          break;
        case Next::StartScan:
          next = startScan();
          break;
        case Next::Resume:
          next = followStart();
          break;
        case Next::Leave:
          leave();
          return;
      }
    }
  }

 private:
  enum class Next { LoopTop, Poll, StartScan, Resume, Leave };

  double now() { return clock_.elapsed(); }

  void drawMode() {
    radioCommand_.clear();
    drawScanModeScreen(program_);
  }

  void collect() {
    if (link_.dataWaiting()) link_.GETDATA(receiverText_, lastByteTime_);
  }

  bool keyPollDue() { return now() - lastKeyPoll_ >= kKeyPollInterval; }

  // Sleeps until the next key poll is due; a byte from the receiver ends the sleep early. A
  // poll that found no key sleeps on to the next thing due instead: a key or a byte that
  // comes ends the wait, so a mode left alone does not wake 33 times a second.
  void sleepToNextPoll() {
    const double untilPoll = kKeyPollInterval - (now() - lastKeyPoll_);
    double remaining = untilPoll;
    // Keys that came while the loop was busy (a refresh) wake no wait: they are polled first.
    if (editor_.lastKey.empty() && !program_.machine.keyboard.keyWaiting())
      remaining = std::max(untilPoll, untilDue());
    if (remaining > 0) clock_.wait(remaining);
  }

  // The time to the first of what the polling loop does by the clock: the idle refresh, the
  // clocks, the end of a report, a look for a device that has gone.
  double untilDue() {
    const double t = now();
    double due = t + kLongestRest;
    if (!scanning_) {
      due = std::min(due, lastRefresh_ + kIdleRefreshPeriod);
      due = std::min(due, program_.display.lastClockDraw + kClockRedrawPeriod);
    }
    if (lastByteTime_ != 0) {
      due = std::min(due, lastByteTime_ + kReportGap);
      if (reportSeen_ != 0) due = std::min(due, reportSeen_ + kReportGap);
    }
    if (link_.disconnected()) due = std::min(due, link_.nextAttemptAt());
    // Past what is due by a hair, so that the test after the wait finds it due.
    return due - t + 1e-6;
  }

  void parseReport() {
    std::string scanStateWord;
    const bool wasScanning = scanning_;
    const bool statusReport = receiverText_.find("Hz") != std::string::npos &&
                              receiverText_.find("Error") == std::string::npos;
    // A stop lasts until the receiver reports again.
    if (statusReport) endScanDwell(program_);
    const long readings = program_.report.signalReadings;
    PARSCAN(program_, receiverText_, scanning_, awaitingReport_, scanStateWord);
    if (wasScanning && statusReport && scanStateWord != "SCAN") logReceiverStop(readings);
  }

  // The receiver stopped its own scan: the stop is a dwell of the scan log, from the report
  // that told of it (its S-meter reading included).
  void logReceiverStop(long readingsBefore) {
    const std::string& window = program_.report.window;
    beginScanDwell(program_, kLogScanReceiver, reportCharacters(window, 13, 8),
                   program_.radio.units, reportCharacters(window, 26, 7), program_.radio.mode,
                   lastByteTime_ != 0 ? lastByteTime_ : now(), readingsBefore);
  }

  // The polling loop: keys every 0.03 s, the receiver's bytes as they come, a report taken as
  // complete 0.8 s after its last byte, and the status refreshed every 5 s while idle.
  Next poll() {
    for (;;) {
      lastByteTime_ = 0;
      lastKeyPoll_ = kNever;
      for (;;) {
        watchLine();
        if (keyPollDue()) SCANIN(program_, scanning_, editor_, lastKeyPoll_);
        collect();
        if (!scanning_ && now() - lastRefresh_ > kIdleRefreshPeriod) {
          idleRefresh();
          link_.SSLEEP(kAfterRefresh);
          lastRefresh_ = now();
          lastByteTime_ = 0;
          link_.flushInput();
        }
        if (lastByteTime_ != 0) {
          if (reportSeen_ != 0 && now() - reportSeen_ > kReportGap) {
            collect();
            parseReport();
            reportSeen_ = now();
            awaitingReport_ = false;
            break;
          }
          if (now() - lastByteTime_ > kReportGap) {
            collect();
            parseReport();
            reportSeen_ = 0;
            awaitingReport_ = false;
            break;
          }
          if (scanning_ && reportSeen_ == 0) RESUABTM(program_, awaitingReport_);
          reportSeen_ = now();
        }
        collect();
        if (enterPressed()) return handleLine();
        sleepToNextPoll();
      }
    }
  }

  // A device that goes takes the scan with it: the mode is idle until the device is back,
  // and then the receiver, which may have scanned on by itself, is stopped.
  void watchLine() {
    link_.keepTrying();
    if (link_.disconnected()) {
      endScanDwell(program_);
      if (scanning_ || awaitingReport_) {
        lostWhileScanning_ = true;
        clearFlags();
        console_.printAt(11, 14, "    ");
      }
      return;
    }
    if (!lostWhileScanning_) return;
    lostWhileScanning_ = false;
    stopScan(link_);
    link_.DEEPSLP(kQuerySettle);
    link_.flushInput();
    lastByteTime_ = 0;
  }

  // The idle status refresh. It asks as the status display does, but a receiver that has
  // not answered after 3 s is given up until the next period, so that the operator can still
  // stop a scan and leave: the keys typed meanwhile stay for the scan line.
  void idleRefresh() {
    if (link_.disconnected()) return;
    StatusReport& report = program_.report;
    report.window.clear();
    report.valid = false;
    const double start = now();
    for (;;) {
      REPRT(program_);
      if (report.valid) break;
      if (now() - start >= kNoResponseAfter) {
        report.window = report.lastValidWindow;
        console_.printAt(21, 12, kNoRefreshAnswerMessage);
        noAnswerShown_ = true;
        return;
      }
    }
    report.lastValidWindow = report.window;
    SUNITS(program_, report.window, "RSS");
    if (noAnswerShown_) console_.blankRow(21);
    noAnswerShown_ = false;
  }

  bool enterPressed() const {
    return editor_.lastKey.size() == 1 && editor_.lastKey[0] == keys::kEnter;
  }

  void clearFlags() { scanning_ = awaitingReport_ = false; }

  // The resolution commands of an A-B scan: the receiver is stopped and reprogrammed.
  void chooseResolution(const std::string& letter, const std::string& code) {
    scan_.resolutionLetter = letter;
    scan_.resolutionCode = code;
    radioCommand_ = code;
    STOPIT(program_);
    clearFlags();
    std::string unitsLabel;
    RESSET(program_, code, scan_.lowerLimit, scan_.upperLimit, program_.radio.units, unitsLabel);
  }

  Next handleLine() {
    endScanDwell(program_);
    const std::string command = editor_.line;
    console_.printAt(22, 31, std::string(30, ' '));
    const bool rangeScan = scan_.scanType == "A-B";
    if (isOneOf(command, {"END", "EXIT"})) return Next::Leave;
    if (isOneOf(command, {"SCAN", "START", "SCO"}) || (command.empty() && !scanning_))
      return Next::StartScan;
    if (isOneOf(command, {"STOP", "SCF"}) || command.empty()) {
      radioCommand_ = "SCF";
    } else if ((command == "F" || command.starts_with("FIN")) && rangeScan) {
      chooseResolution("F", "ST1");
    } else if ((command == "M" || command.starts_with("MED")) && rangeScan) {
      chooseResolution("M", "ST2");
    } else if ((command == "C" || command.starts_with("COA")) && rangeScan) {
      chooseResolution("C", "ST3");
    } else if (command.size() > 1 && command[0] == 'F' && !command.starts_with("FIN")) {
      STOPIT(program_);
      radioCommand_ = tuningCode(program_.radio.units, command);
      clearFlags();
    } else if (isOneOf(command, {"SYNC ON", "SO"})) {
      radioCommand_ = "SO";
      STOPIT(program_);
      clearFlags();
    } else if (isOneOf(command, {"SYNC OFF", "SF"})) {
      radioCommand_ = "SF";
      STOPIT(program_);
      clearFlags();
    } else if (isOneOf(command, {"UP", "U"})) {
      radioCommand_ = "U";
    } else if (isOneOf(command, {"DOWN", "D"})) {
      radioCommand_ = "D";
    } else if (isOneOf(command, {"SCAN MEM", "S1"})) {
      radioCommand_ = "S1";
      scan_.scanType = "MEM";
    } else if (isOneOf(command, {"SCAN LIST", "S2"})) {
      radioCommand_ = "S2";
      scan_.scanType = "LIST";
    } else if (isOneOf(command, {"SCAN A-B", "S3"})) {
      radioCommand_ = "S3";
      scan_.scanType = "A-B";
      STOPIT(program_);
      clearFlags();
      std::string answer;
      SCANDATA(program_, "S3", answer);
      std::string unitsLabel;
      RESSET(program_, scan_.resolutionCode, scan_.lowerLimit, scan_.upperLimit,
             program_.radio.units, unitsLabel);
    } else if (isOneOf(command, {"SCAN SEEK", "S4"})) {
      radioCommand_ = "S4";
      scan_.scanResume = "SEEK";
    } else if (isOneOf(command, {"SCAN TIME", "S5"})) {
      radioCommand_ = "S5";
      scan_.scanResume = "TIME";
    } else if (isOneOf(command, {"SCAN CARR", "S6"})) {
      radioCommand_ = "S6";
      scan_.scanResume = "CARR";
    } else {
      STOPIT(program_);
      clearFlags();
      unrecognized_ = true;
      console_.blankRow(22);
      console_.printAt(22, 12, "UNRECOGNIZED COMMAND");
      console_.pauseOrKey(2);
      return afterLine();
    }
    unrecognized_ = false;
    sendRadioCommand();
    lastRefresh_ = now() - (kIdleRefreshPeriod + 1);
    return afterLine();
  }

  void sendRadioCommand() {
    if (radioCommand_ == "U" || radioCommand_ == "D") {
      relayKeys(link_, radioCommand_);
      return;
    }
    if (radioCommand_ == "SCF") {
      clearFlags();
      console_.printAt(11, 14, "    ");
      stopScan(link_);
      link_.DEEPSLP(kOperatorStopSettle);
      collect();
      return;
    }
    relayCodeAtOnce(link_, radioCommand_);
    STOPIT(program_);
    collect();
    if (radioCommand_ == "SF") console_.printAt(11, 66, "    ");
    if (radioCommand_ == "SO" && program_.radio.mode.find("AM") != std::string::npos)
      console_.printAt(11, 66, "SYNC");
    if (radioCommand_ == "S1") console_.printAt(13, 13, "MEM ");
    if (radioCommand_ == "S2") console_.printAt(13, 13, "LIST");
    if (radioCommand_ == "S3") console_.printAt(13, 13, "A-B ");
    if (radioCommand_ == "S4") console_.printAt(14, 14, "SEEK");
    if (radioCommand_ == "S5") console_.printAt(14, 14, "TIME");
    if (radioCommand_ == "S6") console_.printAt(14, 14, "CARR");
    if (scanning_) {
      clearFlags();
      console_.printAt(11, 14, "    ");
      stopScan(link_);
      link_.DEEPSLP(kQuerySettle);
    }
  }

  // The end of every handled line: a scan that was started or resumed and has not reported
  // yet is told to go on.
  Next afterLine() {
    radioCommand_.clear();
    editor_.lastKey.clear();
    if (!(awaitingReport_ && scanning_)) return Next::LoopTop;
    link_.flushInput();
    lastByteTime_ = now();
    talvor::startScan(link_);
    return Next::Resume;
  }

  Next startScan() {
    // No scan starts on a device that has gone.
    if (link_.disconnected()) return afterLine();
    scanning_ = awaitingReport_ = true;
    BLANKSUN(program_);
    console_.printAt(11, 14, "SCAN");
    console_.printAt(12, 20, std::string(13, ' '));
    console_.printAt(13, 21, std::string(7, ' '));
    console_.printAt(14, 21, std::string(7, ' '));
    BLKTIM(program_);
    editor_.clear();
    showScanPrompt(program_);

    reportChanges(link_);
    link_.DEEPSLP(kQuerySettle);
    requestReportAtOnce(link_);
    link_.DEEPSLP(kQuerySettle);
    lastRefresh_ = now();
    link_.flushInput();
    lastByteTime_ = 0;

    talvor::startScan(link_);
    if (scan_.scanType == "A-B" && !scan_.resolutionCode.empty())
      sendScanResolution(link_, scan_.resolutionCode);
    return followStart();
  }

  // A started or resumed scan: its first output, then the report it begins, while keys are
  // still taken.
  Next followStart() {
    if (!waitForFirstByte()) return link_.disconnected() ? lostScan() : noAnswer();
    for (;;) {
      if (link_.disconnected()) return lostScan();
      collect();
      // One reading of the gap for the test and the sleep, so that they cannot disagree.
      const double untilGap = kReportGap - (now() - lastByteTime_);
      if (untilGap <= 0) {
        awaitingReport_ = false;
        parseReport();
        reportSeen_ = 0;
        return Next::Poll;
      }
      if (keyPollDue()) SCANIN(program_, scanning_, editor_, lastKeyPoll_);
      if (enterPressed()) return handleLine();
      const double untilPoll = kKeyPollInterval - (now() - lastKeyPoll_);
      const double sleep = std::min(untilGap, untilPoll);
      if (sleep > 0) clock_.wait(sleep);
    }
  }

  bool waitForFirstByte() {
    const double until = now() + kScanStartAnswerLimit;
    for (;;) {
      if (link_.dataWaiting()) return true;
      if (link_.disconnected()) return false;
      const double remaining = until - now();
      if (remaining <= 0) return false;
      clock_.wait(remaining);
    }
  }

  // The receiver said nothing to "SCO": the operator is told, and the mode is idle again.
  Next noAnswer() {
    clearFlags();
    console_.printAt(11, 14, "    ");
    console_.printAt(22, 31, kNoScanAnswerMessage);
    console_.pauseOrKey(kNoAnswerShown);
    console_.printAt(22, 31, std::string(std::string_view(kNoScanAnswerMessage).size(), ' '));
    lastRefresh_ = now();
    return Next::LoopTop;
  }

  // The device went while a scan started: idle, the message of the device gone is up.
  Next lostScan() {
    lostWhileScanning_ = true;
    clearFlags();
    console_.printAt(11, 14, "    ");
    lastRefresh_ = now();
    return Next::LoopTop;
  }

  void leave() {
    endScanDwell(program_);
    stopScan(link_);
    console_.printAt(13, 13, "    ");
    console_.printAt(14, 14, "    ");
    releaseAfterScan(link_);
  }

  Program& program_;
  Console& console_;
  SerialLink& link_;
  Clock& clock_;
  ScanSettings& scan_;

  bool scanning_ = false;
  bool awaitingReport_ = false;
  bool unrecognized_ = false;
  bool noAnswerShown_ = false;
  bool lostWhileScanning_ = false;
  double lastRefresh_ = 0;
  double lastKeyPoll_ = kNever;
  double lastByteTime_ = 0;
  double reportSeen_ = 0;
  std::string receiverText_;
  std::string radioCommand_;
  ScanLineEditor editor_;
};

}  // namespace

void SCANMODE(Program& program) {
  const ReceiverScanningMark scanning(program.loop.receiverScanning);
  ScanMode(program).run();
}

}  // namespace talvor
