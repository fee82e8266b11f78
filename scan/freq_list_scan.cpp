/*
 * Steps the receiver through the entries of a frequency list. run() has INSCFREQ prepare the work
 * file, then hands this object to runListScan, which drives it through step(), pause(), dwell()
 * and the key moves. readEntry() fills frequencyText_ and name_ from the record numbered
 * place_.current, and tune() sends what they hold, so a read has to come before each tune. place_
 * is shared with the list scan helpers and carries the position, direction, last key and times.
 */
#include "scan/freq_list_scan.h"

#include <cmath>

#include "channels/scan_display.h"
#include "radio/controls.h"
#include "radio/receiver_commands.h"
#include "scan/freq_list_form.h"
#include "scan/freq_list_lines.h"
#include "scan/list_scan_keys.h"
#include "scan/list_scan_run.h"
#include "scan/scan_log.h"
#include "scan/scan_waits.h"
#include "scan/work_file.h"
#include "screen/periodic.h"
#include "screen/s_meter_display.h"
#include "screen/status_display.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

constexpr float kMeterDelay = 4;  // from this delay on the S-meter is read at every entry
// Put into tuneCommand_ before an entry is tuned outside the running scan: the very first one, and
// those a search finds.
constexpr const char* kDontScan = "DONTSCAN";

class FreqListScan {
 public:
  explicit FreqListScan(Program& program)
      : program_(program),
        console_(program.console),
        clock_(program.machine.clock),
        work_(program.machine.files, kFreqListWorkFile, kFreqRecordBytes) {}

  void run() {
    INSCFREQ(program_, a_, units_, work_);
    // The work file is open only if the preparation got as far as writing it; otherwise the run
    // goes straight to the exit message.
    if (work_.open()) {
      // The same distance in either unit: 2.51 kHz is 0.00251 MHz.
      tolerance_ = units_ == "K" ? 2.51f : 0.00251f;
      setUnits(program_.link, units_, kSettingSettle);
      openListScanScreen(program_);
      SCRNFR(program_, a_);
      // A list without a single entry has no record to read, so the scan is not started.
      if (work_.count() > 0) runListScan(program_, place_, *this);
    }
    leaveListScan(program_, work_, 50, "EXITING SCAN FREQ SPECIAL");
  }

  // The steps and key moves runListScan calls.
  ListScanNext step() {
    if (receiverGone(program_)) return ListScanNext::Pause;
    place_.stepStart = clock_.elapsed();
    if (!place_.first && !meterEachEntry()) {
      const double before = place_.lastRefresh;
      REFONLY(program_, place_.lastRefresh, program_.display.refreshPeriod);
      // If REFONLY did refresh, the time is taken again so that the refresh does not shorten the
      // stay on the entry.
      if (place_.lastRefresh != before) place_.stepStart = clock_.elapsed();
    }
    // The number moves first and goes through RECTEST before readEntry() uses it to fetch a
    // record.
    place_.current += place_.direction;
    RECTEST(place_.current, work_.count());
    readEntry();
    place_.key = TESTFL(pollScanKey(program_));
    // The first entry is tuned without a dwell and the scan waits there, paused, until a key
    // starts it.
    if (place_.first) {
      tuneCommand_ = kDontScan;
      FRQFROUT(program_, frequencyText_, units_, name_, tuneCommand_);
      // Qualified because the member tune() hides the free function of that name.
      talvor::tune(program_.link, tuneCommand_);
      setGoTexts();
      return ListScanNext::Pause;
    }
    return afterStepKey(place_.key);
  }

  ListScanNext pause() {
    waitWhilePaused(program_, place_, meterEachEntry());
    const std::string& key = place_.key;
    if (isPauseKey(key)) {
      place_.first = false;
      return ListScanNext::Step;
    }
    // Before the scan has started, "U" steps on without a look at the direction. Later "U" and "D"
    // step on only when they agree with it; the other cases go to Handle.
    if (place_.first) {
      place_.first = false;
      if (key == "U") return ListScanNext::Step;
    } else if ((key == "U" && place_.direction == 1) || (key == "D" && place_.direction == -1)) {
      return ListScanNext::Step;
    }
    // The clock starts afresh, or the time spent paused would count towards the dwell that
    // follows.
    place_.stepStart = clock_.elapsed();
    return ListScanNext::Handle;
  }

  void reverse() { place_.direction = -place_.direction; }

  // Tells whether the direction really changed; false means the scan was already going that way.
  bool turn(int direction) {
    if (place_.direction == direction) return false;
    place_.direction = direction;
    return true;
  }

  ListScanNext dwell() {
    beginScanDwell(program_, kLogScanFreq, frequencyText_, units_, name_, program_.radio.mode,
                   place_.stepStart);
    tune();
    const ListScanNext next = dwellOnEntry(program_, place_, a_.delay, meterEachEntry(), [&] {
      showNameWhileNear(program_, tolerance_, name_, 50);
    });
    // Closes what beginScanDwell opened, whatever ended the stay, before the caller acts on the
    // result.
    endScanDwell(program_);
    return next;
  }

  void search(const std::string& key) {
    const bool byName = key == "G";
    ScanSettings& scan = program_.scan;
    // A reference into the program's settings, so the text outlives this search and is what
    // askSearchText is given next time.
    std::string& kept = byName ? scan.searchText : scan.searchFrequencyText;
    for (;;) {
      // 20 Hz in either unit. Both sides are rounded to 10 Hz before they are compared, so 7100.01
      // kHz still matches a search for 7100.
      const float matchTolerance = units_ == "M" ? 0.00002f : 0.02f;
      askSearchText(program_, byName, kept);
      console_.blankRow(22);
      console_.blankRow(23);
      if (kept.empty()) return;
      float value = textToNumber(kept);
      RNDFREQ(units_, value);

      // The test reads the record at place_.current, so it depends on findEntry moving that
      // number. It also leaves the fields of the matching entry in place for the tune() below.
      const bool found = findEntry(place_, work_.count(), [&] {
        readEntry();
        // Only the entry's name is put in upper case here, so a search text with small letters
        // would not match.
        if (byName) return upperCased(name_).find(kept) != std::string::npos;
        float entry = textToNumber(frequencyText_);
        RNDFREQ(units_, entry);
        return std::fabs(entry - value) < matchTolerance;
      });
      if (found) {
        tuneCommand_ = kDontScan;
        tune();
        // After a hit the question comes again, so the operator can search on; an empty text is
        // what ends the loop.
        continue;
      }
      showNotFound(program_, byName);
    }
  }

  void changeDelay() {
    console_.printAt(11, 14, "    ");
    refreshScanDisplay(program_);
    changeListScanDelay(program_, kFreqListFormTexts,
                        "SCAN DELAY (>= .2, <ENTER> = 1, SEC)       :", a_);
    SCRNFR(program_, a_);
    place_.lastRefresh = clock_.elapsed();
  }

 private:
  bool meterEachEntry() const { return a_.delay >= kMeterDelay; }

  void readEntry() { readFreqListRecord(work_.record(place_.current), frequencyText_, name_); }

  void setGoTexts() {
    program_.display.goFrequencyText = frequencyText_;
    program_.display.goNameText = name_;
  }

  // Tunes the entry read with the command last built (the scan's, or kDontScan's).
  void tune() {
    if (meterEachEntry()) CLRMETER(program_);
    // FRQFROUT takes tuneCommand_ before it is sent, so these two calls must stay in this order.
    FRQFROUT(program_, frequencyText_, units_, name_, tuneCommand_);
    console_.blankRow(23);
    talvor::tune(program_.link, tuneCommand_);
    if (meterEachEntry()) refreshScanDisplay(program_);
    setGoTexts();
  }

  Program& program_;
  Console& console_;
  Clock& clock_;
  WorkFile work_;
  // The form's answers; the delay among them can change during the scan through changeDelay().
  ListScanAnswers a_;
  std::string units_;
  float tolerance_ = 0;
  ListScanPlace place_;
  std::string frequencyText_;
  std::string name_;
  std::string tuneCommand_;
};

}  // namespace

void SCRNFR(Program& program, const ListScanAnswers& answers) {
  drawListScanLine(program, answers);
  drawListScanKeys(program, "SCAN FREQ SPECIAL");
}

void SCANFREQ(Program& program) {
  FreqListScan(program).run();
}

}  // namespace talvor
