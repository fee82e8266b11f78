#include "scan/freq_list_scan.h"

#include <cmath>

#include "channels/scan_display.h"
#include "radio/controls.h"
#include "radio/status_report.h"
#include "scan/freq_list_form.h"
#include "scan/freq_list_lines.h"
#include "scan/list_scan_keys.h"
#include "scan/scan_waits.h"
#include "scan/work_file.h"
#include "screen/line_editor.h"
#include "screen/periodic.h"
#include "screen/s_meter_display.h"
#include "screen/status_display.h"
#include "screen/status_refresh.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

constexpr float kMeterDelay = 4;  // from this delay on the S-meter is read at every entry
constexpr const char* kDontScan = "DONTSCAN";

enum class Next { Step, Pause, Handle, TuneAndDwell, Leave };

class FreqListScan {
 public:
  explicit FreqListScan(Program& program)
      : program_(program),
        console_(program.console),
        clock_(program.machine.clock),
        work_(kFreqListWorkFile, kFreqRecordBytes) {}

  void run() {
    INSCFREQ(program_, a_, units_, work_);
    if (work_.open()) {
      tolerance_ = units_ == "K" ? 2.51f : 0.00251f;
      program_.link.sendCommand(units_ == "K" ? "SK" : "SM");
      program_.link.SSLEEP(kSettingSettle);
      console_.blankRow(20);
      console_.blankRow(21);
      console_.CLR22END();
      refreshWithoutMeter();
      SCRNFR(program_, a_);
      if (work_.count() > 0) scan();
    }
    leave();
  }

 private:
  bool meterEachEntry() const { return a_.delay >= kMeterDelay; }

  void refreshWithoutMeter() {
    int& scanDisplay = program_.display.scanDisplay;
    const int before = scanDisplay;
    scanDisplay = 1;
    REFRESH(program_);
    scanDisplay = before;
  }

  void scan() {
    current_ = 0;
    direction_ = 1;
    first_ = true;
    console_.printAt(12, 20, std::string(14, ' '));
    lastRefresh_ = clock_.elapsed();
    Next next = Next::Step;
    for (;;) {
      switch (next) {
        case Next::Step:
          next = step();
          break;
        case Next::Pause:
          next = pause();
          break;
        case Next::Handle:
          next = handle();
          break;
        case Next::TuneAndDwell:
          next = tuneAndDwell();
          break;
        case Next::Leave:
          return;
      }
    }
  }

  void readEntry() { readFreqListRecord(work_.record(current_), frequencyText_, name_); }

  void setGoTexts() {
    program_.display.goFrequencyText = frequencyText_;
    program_.display.goNameText = name_;
  }

  void tuneSilently() {
    tuneCommand_ = kDontScan;
    FRQFROUT(program_, frequencyText_, units_, name_, tuneCommand_);
    program_.link.sendCommand(tuneCommand_);
  }

  Next step() {
    if (receiverGone(program_)) return Next::Pause;
    stepStart_ = clock_.elapsed();
    if (!first_ && !meterEachEntry()) {
      const double before = lastRefresh_;
      REFONLY(program_, lastRefresh_, program_.display.refreshPeriod);
      if (lastRefresh_ != before) stepStart_ = clock_.elapsed();
    }
    current_ += direction_;
    RECTEST(current_, work_.count());
    readEntry();
    key_ = TESTFL(pollScanKey(program_));
    if (first_) {
      tuneSilently();
      setGoTexts();
      return Next::Pause;
    }
    if (isPauseKey(key_)) return Next::Pause;
    if (!key_.empty()) return Next::Handle;
    return Next::TuneAndDwell;
  }

  Next pause() {
    console_.printAt(11, 14, "    ");
    refreshScanDisplay(program_);
    lastRefresh_ = clock_.elapsed();
    key_ = waitForScanKey(program_, lastRefresh_, true, TESTFL);
    if (key_ != "C" && key_ != "F" && key_ != "G") {
      console_.printAt(12, 20, std::string(14, ' '));
      if (!meterEachEntry()) BLANKSUN(program_);
      lastRefresh_ = clock_.elapsed();
    }
    if (isPauseKey(key_)) {
      first_ = false;
      return Next::Step;
    }
    if (first_) {
      first_ = false;
      if (key_ == "U") return Next::Step;
    } else if ((key_ == "U" && direction_ == 1) || (key_ == "D" && direction_ == -1)) {
      return Next::Step;
    }
    stepStart_ = clock_.elapsed();
    return Next::Handle;
  }

  Next handle() {
    const std::string key = key_;
    if (key == "E") return Next::Leave;
    if (key == "R") {
      console_.printAt(23, 30, "R- REVERSE");
      direction_ = -direction_;
      return Next::Step;
    }
    if (key == "U" || key == "D") {
      console_.printAt(23, 30, key == "U" ? "U- UP     " : "D- DOWN   ");
      const int wanted = key == "U" ? 1 : -1;
      if (direction_ == wanted) return Next::TuneAndDwell;
      direction_ = wanted;
      return Next::Step;
    }
    if (key == "G" || key == "F") {
      search(key);
      return Next::Pause;
    }
    if (key == "C") {
      changeDelay();
      return Next::Pause;
    }
    return Next::TuneAndDwell;
  }

  Next tuneAndDwell() {
    if (meterEachEntry()) CLRMETER(program_);
    FRQFROUT(program_, frequencyText_, units_, name_, tuneCommand_);
    console_.blankRow(23);
    program_.link.sendCommand(tuneCommand_);
    if (meterEachEntry()) refreshScanDisplay(program_);
    setGoTexts();
    program_.report.window.clear();
    const double kept = lastRefresh_;
    lastRefresh_ = clock_.elapsed() - a_.delay - 1;
    for (;;) {
      const double remaining = a_.delay - (clock_.elapsed() - stepStart_);
      if (remaining <= 1e-9) break;
      if (receiverGone(program_)) return Next::Pause;
      if (meterEachEntry()) {
        REFONLY(program_, lastRefresh_, a_.delay);
        showNameWhileNear();
      }
      key_ = TESTFL(pollScanKey(program_));
      if (isPauseKey(key_)) return Next::Pause;
      if (!key_.empty()) {
        lastRefresh_ = kept;
        return Next::Handle;
      }
      sleepOnePoll(program_, remaining);
    }
    lastRefresh_ = kept;
    return Next::Step;
  }

  // The entry's name stays while the receiver is still on its frequency.
  void showNameWhileNear() {
    const std::string tuned = reportCharacters(program_.report.window, 13, 8);
    if (tuned.find_first_not_of(' ') == std::string::npos) return;
    const float entry = textToNumber(program_.display.goFrequencyText);
    console_.moveCursor(13, 21);
    if (std::fabs(entry - textToNumber(tuned)) > tolerance_) {
      console_.printLine(std::string(50, ' '));
    } else {
      console_.printFormatted("\\" + std::string(48, ' ') + "\\", name_);
      console_.printLine();
    }
  }

  void search(const std::string& key) {
    const bool byName = key == "G";
    ScanSettings& scan = program_.scan;
    std::string& kept = byName ? scan.searchText : scan.searchFrequencyText;
    for (;;) {
      console_.printAt(11, 14, "    ");
      refreshScanDisplay(program_);
      const float matchTolerance = units_ == "M" ? 0.00002f : 0.02f;
      if (!kept.empty())
        console_.printAt(23, 13,
                         "<=> CONTINUES SEARCH FOR " + (byName ? "\"" + kept + "\"" : kept));
      console_.blankRow(22);
      const std::string answer =
          askWithScanDisplay(byName ? "STRING TO SEARCH FOR>" : "FREQUENCY TO SEARCH FOR>");
      if (answer != "=") kept = answer;
      console_.blankRow(22);
      console_.blankRow(23);
      if (kept.empty()) return;
      float value = textToNumber(kept);
      RNDFREQ(units_, value);

      const long start = current_;
      bool found = false;
      for (long tested = 0; tested < work_.count() && !found; ++tested) {
        current_ += direction_;
        RECTEST(current_, work_.count());
        readEntry();
        if (byName) {
          found = upperCased(name_).find(kept) != std::string::npos;
        } else {
          float entry = textToNumber(frequencyText_);
          RNDFREQ(units_, entry);
          found = std::fabs(entry - value) < matchTolerance;
        }
        if (current_ == start) break;
      }
      if (found) {
        if (meterEachEntry()) CLRMETER(program_);
        tuneCommand_ = kDontScan;
        FRQFROUT(program_, frequencyText_, units_, name_, tuneCommand_);
        console_.blankRow(23);
        program_.link.sendCommand(tuneCommand_);
        if (meterEachEntry()) refreshScanDisplay(program_);
        setGoTexts();
        continue;
      }
      console_.blankRow(22);
      console_.printAt(22, 12, byName ? " STRING NOT FOUND" : " FREQUENCY NOT FOUND");
      console_.pauseOrKey(2);
    }
  }

  std::string askWithScanDisplay(const std::string& prompt) {
    int& scanDisplay = program_.display.scanDisplay;
    const int before = scanDisplay;
    scanDisplay = 1;
    std::string answer = INNER(program_, prompt, 22, 12);
    scanDisplay = before;
    return answer;
  }

  void changeDelay() {
    console_.printAt(11, 14, "    ");
    refreshScanDisplay(program_);
    changeListScanDelay(program_, kFreqListFormTexts,
                        "SCAN DELAY (>= .2, <ENTER> = 1, SEC)       :", a_);
    SCRNFR(program_, a_);
    lastRefresh_ = clock_.elapsed();
  }

  void leave() {
    work_.close();
    work_.remove();
    console_.printAt(13, 21, std::string(50, ' '));
    console_.blankRow(20);
    console_.blankRow(21);
    console_.printAt(20, 30, "EXITING SCAN FREQ SPECIAL");
    program_.display.goFrequencyText.clear();
    program_.display.goNameText.clear();
    console_.CLR22END();
    program_.link.SSLEEP(1);
  }

  Program& program_;
  Console& console_;
  Clock& clock_;
  WorkFile work_;
  ListScanAnswers a_;
  std::string units_;
  float tolerance_ = 0;
  long current_ = 0;
  int direction_ = 1;
  bool first_ = true;
  std::string frequencyText_;
  std::string name_;
  std::string tuneCommand_;
  std::string key_;
  double stepStart_ = 0;
  double lastRefresh_ = 0;
};

}  // namespace

void SCRNFR(Program& program, const ListScanAnswers& answers) {
  Console& console = program.console;
  drawListScanLine(program, answers);
  console.printAt(24, 12, "                *SCAN FREQ SPECIAL* COMMANDS                  ");
  console.printAt(25, 12, "<space/enter> PAUSE/SCAN TOGGLE  <R> REVERSE SCAN DIRECTION   ");
  console.printAt(26, 12, "          <U> SCAN UP            <D> SCAN DOWN                ");
  console.printAt(27, 12, "          <F> FIND FREQUENCY     <G> GO TO <STRING>           ");
  console.printAt(28, 12, "          <E> EXIT               <C> CHANGE SCAN DELAY        ");
}

void SCANFREQ(Program& program) {
  FreqListScan(program).run();
}

}  // namespace talvor
