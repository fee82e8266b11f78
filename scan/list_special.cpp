#include "scan/list_special.h"

#include <cmath>

#include "channels/byte_form.h"
#include "channels/channel_lines.h"
#include "channels/channel_record.h"
#include "channels/scan_display.h"
#include "platform/files.h"
#include "radio/controls.h"
#include "radio/status_report.h"
#include "scan/channel_list_lines.h"
#include "scan/list_preparation.h"
#include "scan/list_scan_keys.h"
#include "scan/scan_waits.h"
#include "screen/line_editor.h"
#include "screen/periodic.h"
#include "screen/s_meter_display.h"
#include "screen/status_display.h"
#include "screen/status_refresh.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

constexpr float kMeterDelay = 5;  // from this delay on the S-meter is read at every entry
constexpr double kByteGap = kSettingSettle;  // between the bytes of "Q"

const ListScanFormTexts kListFormTexts = {
    "SCAN LIST SPECIAL",
    "SCAN DELAY (>= 3, <ENTER> = 3, SEC)             :",
    "SCAN DELAY MUST BE >= 3",
    3.0f,
    3.0f,
    "NAME OF PRIMARY LIST SCAN FILE                  :",
    1,
};

std::string appendedEntries(std::string_view contents) {
  std::string text;
  int lineCount = 0;
  forEachListEntry(contents,
                   [&](const ChannelRecord& record) { PRTSCLST(text, lineCount, record); });
  return text;
}

enum class Next { Step, Pause, Handle, SetAndDwell, Leave };

class ListScan {
 public:
  explicit ListScan(Program& program)
      : program_(program),
        console_(program.console),
        clock_(program.machine.clock),
        work_(kChannelListWorkFile, kChannelRecordBytes) {}

  void run() {
    INSCLIST(program_, a_, work_);
    if (!a_.scanFile.empty() && work_.open()) {
      console_.blankRow(20);
      console_.blankRow(21);
      console_.CLR22END();
      int& scanDisplay = program_.display.scanDisplay;
      const int before = scanDisplay;
      scanDisplay = 1;
      REFRESH(program_);
      scanDisplay = before;
      SCNLCMDS(program_, a_);
      if (work_.count() > 0) scan();
    }
    leave();
  }

 private:
  bool meterEachEntry() const { return a_.delay >= kMeterDelay; }

  void wrap(long& record) const { RECTEST(record, work_.count()); }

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
        case Next::SetAndDwell:
          next = setAndDwell();
          break;
        case Next::Leave:
          return;
      }
    }
  }

  // The frequency the entry is shown and compared in, and how near the receiver must stay.
  void frequencyOf(const ChannelRecord& record) {
    if (record.units == "K") {
      float mhz = textToNumber(record.frequencyText);
      RNDFREQ("M", mhz);
      frequencyText_ = numberToText(1000 * mhz);
      tolerance_ = 2.51f;
    } else {
      frequencyText_ = record.frequencyText;
      tolerance_ = 0.00251f;
    }
  }

  void readEntry() {
    ChannelRecord record = readChannelListRecord(work_.record(current_));
    const std::string& mode = record.mode;

    const bool syncUsable =
        program_.options.model == "R8A"
            ? contains(mode, "AM")
            : contains(mode, "AM") || contains(mode, "USB") || contains(mode, "LSB");
    if (!syncUsable) record.syncState = "OFF";
    frequencyOf(record);
    name_ = record.nameText;
    entry_ = record;
    setWorkingChannel(program_, record);
  }

  void setGoTexts() {
    program_.display.goFrequencyText = frequencyText_;
    program_.display.goNameText = name_;
  }

  void show(int scanFlag) {
    SCRNR8(program_, scanFlag, entry_, entry_.frequencyText, entry_.units, name_);
  }

  Next step() {
    if (receiverGone(program_)) return Next::Pause;
    stepStart_ = clock_.elapsed();
    if (!first_ && !meterEachEntry())
      REFONLY(program_, lastRefresh_, program_.display.refreshPeriod);
    current_ += direction_;
    wrap(current_);
    readEntry();
    key_ = TESTFL(pollScanKey(program_));
    if (first_) {
      show(0);
      console_.blankRow(23);
      QOUT(program_, kByteGap, entry_);
      setGoTexts();
      return Next::Pause;
    }
    if (isPauseKey(key_)) return Next::Pause;
    if (!key_.empty()) return Next::Handle;
    return Next::SetAndDwell;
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
      // Resuming sets the entry paused on again.
      if (!first_) {
        current_ -= direction_;
        wrap(current_);
      }
      first_ = false;
      return Next::Step;
    }
    if (first_) {
      first_ = false;
      if (key_ == "R" || key_ == "D") {
        current_ += direction_;
        wrap(current_);
      }
      if (key_ == "U") return Next::Step;
    }
    stepStart_ = clock_.elapsed();
    return Next::Handle;
  }

  Next handle() {
    const std::string key = key_;
    if (key == "E") return Next::Leave;
    if (key == "R") {
      console_.printAt(23, 30, "R- REVERSE");
      RECADJ(direction_, current_, work_.count());
      return Next::Step;
    }
    if (key == "U" || key == "D") {
      console_.printAt(23, 30, key == "U" ? "U- UP     " : "D- DOWN   ");
      const int against = key == "U" ? -1 : 1;
      if (direction_ != against) return Next::SetAndDwell;
      RECADJ(direction_, current_, work_.count());
      return Next::Step;
    }
    if (key == "G" || key == "F") {
      search(key);
      current_ += direction_;
      wrap(current_);
      return Next::Pause;
    }
    if (key == "C") {
      console_.printAt(11, 14, "    ");
      refreshScanDisplay(program_);
      changeListScanDelay(program_, kListFormTexts,
                          "SCAN DELAY (>= 3, <ENTER> = 3, SEC)       :", a_);
      SCNLCMDS(program_, a_);
      lastRefresh_ = clock_.elapsed();
      return Next::Pause;
    }
    return Next::SetAndDwell;
  }

  Next setAndDwell() {
    if (meterEachEntry()) CLRMETER(program_);
    show(1);
    console_.blankRow(23);
    QOUT(program_, kByteGap, entry_);
    if (meterEachEntry()) refreshScanDisplay(program_);
    setGoTexts();
    program_.report.window.clear();
    const double kept = lastRefresh_;
    lastRefresh_ = clock_.elapsed() - a_.delay - 3;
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

  void showNameWhileNear() {
    const std::string tuned = reportCharacters(program_.report.window, 13, 8);
    if (tuned.find_first_not_of(' ') == std::string::npos) return;
    const float entry = textToNumber(program_.display.goFrequencyText);
    console_.moveCursor(13, 21);
    if (std::fabs(entry - textToNumber(tuned)) > tolerance_) {
      console_.printLine(std::string(10, ' '));
    } else {
      console_.printFormatted("\\        \\", name_);
      console_.printLine();
    }
  }

  std::string ask(const std::string& prompt) {
    int& scanDisplay = program_.display.scanDisplay;
    const int before = scanDisplay;
    scanDisplay = 1;
    std::string answer = INNER(program_, prompt, 22, 12);
    scanDisplay = before;
    return answer;
  }

  void askSearchUnits() {
    std::string& units = program_.scan.searchFrequencyUnits;
    for (;;) {
      const std::string answer = ask("IS SEARCH FREQUENCY kHz OR MHz (ENTER K OR M)?>");
      if (answer == "K" || answer == "M") {
        units = answer;
        break;
      }
      console_.blankRow(22);
      console_.printAt(23, 12, "ENTER K OR M");
      console_.pauseOrKey(1);
    }
    console_.blankRow(22);
  }

  void search(const std::string& key) {
    const bool byName = key == "G";
    ScanSettings& scan = program_.scan;
    std::string& kept = byName ? scan.searchText : scan.searchFrequencyText;
    for (;;) {
      console_.printAt(11, 14, "    ");
      refreshScanDisplay(program_);
      if (!kept.empty())
        console_.printAt(23, 13,
                         "<=> CONTINUES SEARCH FOR " + (byName ? "\"" + kept + "\"" : kept));
      console_.blankRow(22);
      const std::string answer = ask(byName ? "STRING TO SEARCH FOR>" : "FREQUENCY TO SEARCH FOR>");
      const bool again = answer == "=";
      if (!again) kept = answer;
      if (!byName && !again && !kept.empty()) askSearchUnits();
      console_.blankRow(22);
      console_.blankRow(23);
      if (kept.empty()) return;
      float value = textToNumber(kept);
      const std::string units = scan.searchFrequencyUnits == "K" ? "K" : "M";
      RNDFREQ(units, value);
      if (units == "K") value /= 1000;

      const long start = current_;
      bool found = false;
      ChannelRecord record;
      for (long tested = 0; tested < work_.count() && !found; ++tested) {
        current_ += direction_;
        wrap(current_);
        record = readChannelListRecord(work_.record(current_));
        if (byName) {
          found = record.nameText.find(kept) != std::string::npos;
        } else {
          float mhz = textToNumber(record.frequencyText);
          RNDFREQ("M", mhz);
          found = std::fabs(mhz - value) < 0.00002f;
        }
        if (current_ == start) break;
      }
      if (found) {
        // The found entry's frequency and units, with the settings of the entry read last.
        frequencyOf(record);
        entry_.units = record.units;
        entry_.frequencyText = record.frequencyText;
        entry_.nameText = record.nameText;
        name_ = record.nameText;
        setWorkingChannel(program_, entry_);
        if (meterEachEntry()) CLRMETER(program_);
        show(0);
        SCNLCMDS(program_, a_);
        console_.blankRow(23);
        QOUT(program_, kByteGap, entry_);
        if (meterEachEntry()) refreshScanDisplay(program_);
        setGoTexts();
        continue;
      }
      console_.blankRow(22);
      console_.printAt(22, 12, byName ? " STRING NOT FOUND" : " FREQUENCY NOT FOUND");
      console_.pauseOrKey(2);
    }
  }

  void leave() {
    work_.close();
    work_.remove();
    console_.printAt(13, 21, std::string(10, ' '));
    console_.blankRow(20);
    console_.blankRow(21);
    console_.printAt(20, 30, "EXITING SCAN LIST SPECIAL");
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
  ChannelRecord entry_;
  std::string frequencyText_;
  std::string name_;
  float tolerance_ = 0;
  long current_ = 0;
  int direction_ = 1;
  bool first_ = true;
  std::string key_;
  double stepStart_ = 0;
  double lastRefresh_ = 0;
};

}  // namespace

void INSCLIST(Program& program, ListScanAnswers& answers, WorkFile& workFile) {
  if (!askListScanForm(program, kListFormTexts, answers)) return;
  const std::string scanPath = matchFileName(answers.scanFile);
  std::string contents;
  if (!readListFile(program, scanPath, contents)) return;

  if (!answers.appendFile.empty()) {
    std::string appendContents;
    if (!readListFile(program, matchFileName(answers.appendFile), appendContents)) return;
    if (!appendToListFile(program, scanPath, contents, appendedEntries(appendContents))) return;
  }

  if (answers.sortAnswer == "Y") {
    WorkingIndicator working(program);
    SortedChannelList sorted = sortChannelList(contents, [&] { working.pass(); });
    if (sorted.anyEntry) {
      working.show(sorted.passes);
      if (!replaceListFile(program, scanPath, sorted.text)) return;
      contents.swap(sorted.text);
    }
  }

  WaitIndicator wait(program);
  std::string records;
  ChannelRecord last;
  bool any = false;
  forEachListEntry(contents, [&](const ChannelRecord& record) {
    records += channelListRecord(record);
    last = record;
    any = true;
  });
  workFile.write(records);
  if (any) setWorkingChannel(program, last);
}

void SCNLCMDS(Program& program, const ListScanAnswers& answers) {
  Console& console = program.console;
  console.printAt(13, 42, "    ");
  drawListScanLine(program, answers);
  console.printAt(24, 12, "                *SCAN LIST SPECIAL* COMMANDS                  ");
  console.printAt(25, 12, "<space/enter> PAUSE/SCAN TOGGLE  <R> REVERSE SCAN DIRECTION   ");
  console.printAt(26, 12, "          <U> SCAN UP            <D> SCAN DOWN                ");
  console.printAt(27, 12, "          <F> FIND FREQUENCY     <G> GO TO <STRING>           ");
  console.printAt(28, 12, "          <E> EXIT               <C> CHANGE SCAN DELAY        ");
}

void RECADJ(int& direction, long& record, long count) {
  direction = -direction;
  record += direction;
  RECTEST(record, count);
}

void SCANLIST(Program& program) {
  ListScan(program).run();
}

}  // namespace talvor
