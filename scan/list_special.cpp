/*
 * Runs the receiver through the entries of a channel list file. SCANLIST builds a ListScan, whose
 * run() lets INSCLIST ask the form, append, sort and write the work file, and then hands itself to
 * runListScan, which calls step(), pause() and dwell() until E. Reading an entry fills entry_,
 * frequencyText_, name_ and tolerance_ together; QOUT then sends entry_, and setGoTexts passes on
 * the texts the name display compares with. place_.current is a record number from 1 and is
 * wrapped after each move.
 */
#include "scan/list_special.h"

#include <cmath>

#include "channels/byte_form.h"
#include "channels/channel_lines.h"
#include "channels/channel_record.h"
#include "channels/scan_display.h"
#include "platform/files.h"
#include "radio/controls.h"
#include "scan/channel_list_lines.h"
#include "scan/list_preparation.h"
#include "scan/list_scan_keys.h"
#include "scan/list_scan_run.h"
#include "scan/scan_log.h"
#include "scan/scan_waits.h"
#include "screen/periodic.h"
#include "screen/progress_line.h"
#include "screen/s_meter_display.h"
#include "screen/status_display.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

constexpr float kMeterDelay = 5;  // from this delay on the S-meter is read at every entry
constexpr double kByteGap = kSettingSettle;  // between the bytes of "Q"

// The default equals the least delay, so 0 passes the form's check as 3 instead of being refused.
const ListScanFormTexts kListFormTexts = {
    "SCAN LIST SPECIAL",
    "SCAN DELAY (>= 3, <ENTER> = 3, SEC)             :",
    "SCAN DELAY MUST BE >= 3",
    3.0f,
    3.0f,
    "NAME OF PRIMARY LIST SCAN FILE                  :",
    1,
};

// The append file's entries are read and printed anew instead of being copied as text; one
// lineCount runs through all of them.
std::string appendedEntries(std::string_view contents) {
  std::string text;
  int lineCount = 0;
  forEachListEntry(contents,
                   [&](const ChannelRecord& record) { PRTSCLST(text, lineCount, record); });
  return text;
}

// A step moves first and reads afterwards. Code that wants a certain entry set next must therefore
// leave place_.current one move before it, as pause() does when it resumes.
class ListScan {
 public:
  explicit ListScan(Program& program)
      : program_(program),
        console_(program.console),
        clock_(program.machine.clock),
        work_(program.machine.files, kChannelListWorkFile, kChannelRecordBytes) {}

  void run() {
    INSCLIST(program_, a_, work_);
    if (!a_.scanFile.empty() && work_.open()) {
      openListScanScreen(program_);
      SCNLCMDS(program_, a_);
      // An empty list is not started, because wrapping needs at least one record to land on.
      if (work_.count() > 0) runListScan(program_, place_, *this);
    }
    leaveListScan(program_, work_, 10, "EXITING SCAN LIST SPECIAL");
  }

  // The steps and key moves runListScan calls.
  ListScanNext step() {
    if (receiverGone(program_)) return ListScanNext::Pause;
    // Taken before the refresh, the reading and the tuning, so that their time counts toward the
    // entry's delay.
    place_.stepStart = clock_.elapsed();
    // With delays below 5 seconds the refresh is done here, between entries; from 5 on
    // dwellOnEntry does it.
    if (!place_.first && !meterEachEntry())
      REFONLY(program_, place_.lastRefresh, program_.display.refreshPeriod);
    place_.current += place_.direction;
    wrap(place_.current);
    readEntry();
    place_.key = TESTFL(pollScanKey(program_));
    // The first entry is shown and sent but not dwelt on: the scan starts paused. The key just
    // polled is lost, since the pause waits for a new one.
    if (place_.first) {
      show(0);
      console_.blankRow(23);
      QOUT(program_, kByteGap, entry_);
      setGoTexts();
      return ListScanNext::Pause;
    }
    return afterStepKey(place_.key);
  }

  ListScanNext pause() {
    waitWhilePaused(program_, place_, meterEachEntry());
    const std::string& key = place_.key;
    if (isPauseKey(key)) {
      // Resuming sets the entry paused on again.
      if (!place_.first) {
        // Paused on 5 going up, current becomes 4 and the next step sets 5 again. On the first
        // entry this is left out, so the scan goes on to 2.
        place_.current -= place_.direction;
        wrap(place_.current);
      }
      place_.first = false;
      return ListScanNext::Step;
    }
    if (place_.first) {
      place_.first = false;
      // Makes up for the move RECADJ is about to make. With 10 entries, 1 becomes 2, RECADJ turns
      // and returns to 1, and the next step lands on 10; without it the scan would begin at 9.
      if (key == "R" || key == "D") {
        place_.current += place_.direction;
        wrap(place_.current);
      }
      // The scan already runs up, so turn() would refuse and dwell on entry 1; stepping goes
      // straight to 2.
      if (key == "U") return ListScanNext::Step;
    }
    // The time spent paused must not count: if the key leads to a dwell, the entry gets its full
    // delay.
    place_.stepStart = clock_.elapsed();
    return ListScanNext::Handle;
  }

  void reverse() { RECADJ(place_.direction, place_.current, work_.count()); }

  bool turn(int direction) {
    // Already running that way: false makes handleListScanKey dwell on this entry instead of
    // stepping past it.
    if (place_.direction != -direction) return false;
    RECADJ(place_.direction, place_.current, work_.count());
    return true;
  }

  // Goes on from the entry after the one found.
  void search(const std::string& key) {
    searchFor(key);
    // Search ends in a pause. With 7 found going up, current becomes 8, resuming takes it back to
    // 7, and the step sets 8.
    place_.current += place_.direction;
    wrap(place_.current);
  }

  void changeDelay() {
    console_.printAt(11, 14, "    ");
    refreshScanDisplay(program_);
    changeListScanDelay(program_, kListFormTexts,
                        "SCAN DELAY (>= 3, <ENTER> = 3, SEC)       :", a_);
    // Redraws row 20, which the delay question blanked, with the new delay. A change across 5
    // seconds also switches where the refresh is done, as meterEachEntry() looks at the delay each
    // time.
    SCNLCMDS(program_, a_);
    place_.lastRefresh = clock_.elapsed();
  }

  ListScanNext dwell() {
    // The channel file keeps every frequency in MHz, whatever units it is shown in.
    beginScanDwell(program_, kLogScanList, entry_.frequencyText, "M", name_, entry_.mode,
                   place_.stepStart);
    // The result is held so that endScanDwell follows beginScanDwell however the dwell ends.
    const ListScanNext next = dwellOnChannel();
    endScanDwell(program_);
    return next;
  }

 private:
  ListScanNext dwellOnChannel() {
    if (meterEachEntry()) CLRMETER(program_);
    show(1);
    console_.blankRow(23);
    QOUT(program_, kByteGap, entry_);
    if (meterEachEntry()) refreshScanDisplay(program_);
    // Must come before dwellOnEntry, whose name display compares the receiver with
    // goFrequencyText.
    setGoTexts();
    return dwellOnEntry(program_, place_, a_.delay, meterEachEntry(),
                        [&] { showNameWhileNear(program_, tolerance_, name_, 10); });
  }

  bool meterEachEntry() const { return a_.delay >= kMeterDelay; }

  void wrap(long& record) const { RECTEST(record, work_.count()); }

  // The frequency the entry is shown and compared in, and how near the receiver must stay.
  void frequencyOf(const ChannelRecord& record) {
    // Entries are stored in MHz, so one shown in kHz is multiplied: 7.2 becomes 7200. The
    // tolerance is 2.51 kHz in both branches, written in the unit of the text it is compared with.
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
    ChannelRecord record = readChannelListRecord(work_.record(place_.current));
    const std::string& mode = record.mode;

    const bool syncUsable =
        program_.options.model == "R8A"
            ? contains(mode, "AM")
            : contains(mode, "AM") || contains(mode, "USB") || contains(mode, "LSB");
    // For an R8A sync is kept only in modes containing AM, otherwise also with USB and LSB.
    // Elsewhere it is forced off before the record is kept and sent.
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

  // The flag is 1 for a dwell and 0 for the first entry and a search hit, where the scan stands
  // still.
  void show(int scanFlag) {
    SCRNR8(program_, scanFlag, entry_, entry_.frequencyText, entry_.units, name_);
  }

  void askSearchUnits() {
    std::string& units = program_.scan.searchFrequencyUnits;
    for (;;) {
      const std::string answer =
          askWithScanDisplay(program_, "IS SEARCH FREQUENCY kHz OR MHz (ENTER K OR M)?>");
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

  void searchFor(const std::string& key) {
    const bool byName = key == "G";
    ScanSettings& scan = program_.scan;
    // A reference into the program's settings, so the text outlives this search and "=" can take
    // it up again.
    std::string& kept = byName ? scan.searchText : scan.searchFrequencyText;
    for (;;) {
      const bool given = askSearchText(program_, byName, kept);
      // Units are asked only with a new frequency; "=" goes on with those given before.
      if (!byName && given && !kept.empty()) askSearchUnits();
      console_.blankRow(22);
      console_.blankRow(23);
      if (kept.empty()) return;
      float value = textToNumber(kept);
      const std::string units = scan.searchFrequencyUnits == "K" ? "K" : "M";
      RNDFREQ(units, value);
      // The comparison is in MHz: 7200 with K becomes 7.2.
      if (units == "K") value /= 1000;

      ChannelRecord record;
      const bool found = findEntry(place_, work_.count(), [&] {
        record = readChannelListRecord(work_.record(place_.current));
        if (byName) return record.nameText.find(kept) != std::string::npos;
        float mhz = textToNumber(record.frequencyText);
        RNDFREQ("M", mhz);
        // Not tested for equality, because a value divided by 1000 and one read from text may
        // differ in the last float digits.
        return std::fabs(mhz - value) < 0.00002f;
      });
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
        // Asks again after a hit, so "=" finds the next match; the loop ends when the kept text is
        // empty.
        continue;
      }
      showNotFound(program_, byName);
    }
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
  ListScanPlace place_;
};

}  // namespace

void INSCLIST(Program& program, ListScanAnswers& answers, WorkFile& workFile) {
  if (!askListScanForm(program, kListFormTexts, answers)) return;
  const std::string scanPath = matchFileName(program.machine.files, answers.scanFile);
  std::string contents;
  if (!readListFile(program, scanPath, contents)) return;

  if (!answers.appendFile.empty()) {
    std::string appendContents;
    // Read before anything is written, so an unreadable append file leaves the scan file
    // unchanged.
    if (!readListFile(program, matchFileName(program.machine.files, answers.appendFile),
                      appendContents))
      return;
    if (!appendToListFile(program, scanPath, contents, appendedEntries(appendContents))) return;
  }

  if (answers.sortAnswer == "Y") {
    WorkingIndicator working(program);
    std::optional<SortProgress> progress(std::in_place, program, contents);
    SortedChannelList sorted = sortChannelList(contents, [&] {
      working.pass();
      progress->update();
    });
    // Ends the sort's progress display before the pass indicator is drawn for the last time.
    progress.reset();
    // A text without entries is left alone rather than replaced by an empty sorted one.
    if (sorted.anyEntry) {
      working.show(sorted.passes);
      if (!replaceSortedListFile(program, scanPath, contents, sorted.text)) return;
      // From here contents is the sorted text, so the work file gets its records in that order.
      contents.swap(sorted.text);
    }
  }

  // Lives to the end of the function, so WAIT is blanked only after the work file is written.
  WaitIndicator wait(program);
  std::string records;
  ChannelRecord last;
  bool any = false;
  forEachListEntry(contents, [&](const ChannelRecord& record) {
    records += channelListRecord(record);
    last = record;
    any = true;
  });
  writeListWorkFile(program, workFile, records);
  // The last entry read becomes the working channel; without entries `last` holds nothing from the
  // file.
  if (any) setWorkingChannel(program, last);
}

void SCNLCMDS(Program& program, const ListScanAnswers& answers) {
  Console& console = program.console;
  console.printAt(13, 42, "    ");
  drawListScanLine(program, answers);
  drawListScanKeys(program, "SCAN LIST SPECIAL");
}

// The wrap applies after the turn: going up on record 1 of 10, the direction becomes -1 and the
// record 0, then 10.
void RECADJ(int& direction, long& record, long count) {
  direction = -direction;
  record += direction;
  RECTEST(record, count);
}

void SCANLIST(Program& program) {
  ListScan(program).run();
}

}  // namespace talvor
