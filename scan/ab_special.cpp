/*
 * Sweeps the receiver between two limits, turning round at each end. SCANAB builds an ABSweep
 * whose run() takes the parameters from the form, then calls step() or pause() by the Next value
 * the last call returned, until Leave. step() tunes current_ as it stands; the move to the next
 * frequency is made beforehand, where the key or its absence is handled. The sign of s_.step is
 * the direction throughout. Limits and step outlive a run in program.display.abRange, loaded by
 * the constructor and stored by the destructor.
 */
#include "scan/ab_special.h"

#include <cmath>
#include <optional>

#include "channels/scan_display.h"
#include "radio/controls.h"
#include "radio/receiver_commands.h"
#include "radio/status_report.h"
#include "scan/scan_log.h"
#include "scan/scan_routines.h"
#include "scan/scan_waits.h"
#include "screen/line_editor.h"
#include "screen/periodic.h"
#include "screen/s_meter_display.h"
#include "screen/status_display.h"
#include "screen/status_refresh.h"
#include "text/numbers.h"

namespace talvor {

namespace {

constexpr float kMeterDelay = 4;  // from this delay on the S-meter is read at every step

// Step tunes current_ and dwells there, Pause waits for a key with the frequency held, Leave ends
// the loop in run().
enum class Next { Step, Pause, Leave };

class ABSweep {
 public:
  explicit ABSweep(Program& program)
      : program_(program), console_(program.console), clock_(program.machine.clock) {
    const float* range = program.display.abRange;
    s_.lowerLimit = range[0];
    s_.upperLimit = range[1];
    s_.step = range[2];
    units_ = program.radio.units;
  }

  // Stores the range on every way out of run(), the early "Q" return included. The step keeps its
  // sign, so the direction is remembered too; the delay is not stored and starts from 0 in the
  // next run.
  ~ABSweep() {
    float* range = program_.display.abRange;
    range[0] = s_.lowerLimit;
    range[1] = s_.upperLimit;
    range[2] = s_.step;
  }

  void run() {
    current_ = 0;
    s_.delay = 0;
    console_.blankRow(20);
    console_.printAt(20, 34, "SCAN A-B SPECIAL");
    if (INSCAB(program_, current_, s_, units_) == "Q") {
      console_.printAt(20, 30, "EXITING SCAN A-B SPECIAL");
      program_.link.SSLEEP(1);
      return;
    }
    console_.blankRow(20);
    console_.blankRow(21);
    console_.CLR22END();
    // The units go out before the first tune(), since the number tuned is expressed in them.
    sendUnits();
    SCRNAB(program_, units_, s_);
    current_ = s_.lowerLimit;
    tune();

    // The sweep starts paused on the lower limit. The pause key that releases it adds the step
    // first, so with a lower limit of 7000 and a step of 5 the first dwell is at 7005.
    Next next = Next::Pause;
    while (next != Next::Leave) next = next == Next::Step ? step() : pause();
    console_.blankRow(20);
    console_.blankRow(21);
    console_.printAt(20, 30, "EXITING SCAN A-B SPECIAL");
    console_.CLR22END();
    program_.link.SSLEEP(1);
  }

 private:
  bool meterEachStep() const { return s_.delay >= kMeterDelay; }

  void sendUnits() { setUnits(program_.link, units_, kSettingSettle); }

  void tune() {
    const DisplayState& d = program_.display;
    FRQABOUT(program_, numberToText(current_), units_, unitsLabel_, d.tunedReadoutShown,
             d.tunedReadoutRow, d.tunedReadoutColumn);
  }

  // Both limits belong to the range: a frequency equal to either one does not turn the sweep.
  bool outsideRange() const { return current_ > s_.upperLimit || current_ < s_.lowerLimit; }

  Next step() {
    if (receiverGone(program_)) return Next::Pause;
    double stepStart = 0;
    // The step never exceeds the width, so one turn brings the frequency back in; the bound
    // only guards against a range made empty by rounding.
    for (int turns = 0;; ++turns) {
      // Rounding comes before the range test, so the value tested is the value tuned and float
      // errors do not pile up over many steps.
      RNDFREQ(units_, current_);
      stepStart = clock_.elapsed();
      if (!meterEachStep()) {
        const double before = lastRefresh_;
        REFONLY(program_, lastRefresh_, program_.display.refreshPeriod);
        // A changed lastRefresh_ shows that REFONLY did refresh. The dwell then counts from after
        // it, so the refresh does not eat into the delay.
        if (lastRefresh_ != before) stepStart = clock_.elapsed();
      }
      if (!outsideRange()) break;
      if (turns >= 2) {
        current_ = s_.lowerLimit;
        continue;
      }
      const bool above = current_ > s_.upperLimit;
      s_.step = -s_.step;
      // The new frequency is counted from the limit, not from the overshoot. With limits 7000 and
      // 7010 and a step of 4, 7008 leads to 7012, which is outside; the step becomes -4 and the
      // sweep goes on at 7006.
      current_ = (above ? s_.upperLimit : s_.lowerLimit) + s_.step;
    }

    if (!meterEachStep()) {
      BLANKSUN(program_);
      console_.printAt(11, 14, "SCAN");
      console_.printAt(13, 21, std::string(7, ' '));
      console_.printAt(14, 21, std::string(3, ' '));
      BLKTIM(program_);
    } else {
      CLRMETER(program_);
    }
    beginScanDwell(program_, kLogScanAB, numberToText(current_), units_, "", program_.radio.mode,
                   stepStart);
    tune();
    console_.blankRow(23);
    if (meterEachStep()) refreshScanDisplay(program_);
    // The dwell is closed with endScanDwell before the key is acted on, so each beginScanDwell is
    // matched whatever ended the wait.
    const std::optional<std::string> key = dwell(stepStart);
    endScanDwell(program_);
    return key ? handle(*key) : Next::Pause;
  }

  // Stays on the frequency for the delay; the key that ended the dwell ("" when none), or
  // nothing when the receiver went away.
  std::optional<std::string> dwell(double stepStart) {
    for (;;) {
      // Time is measured from stepStart, so tuning and drawing count as part of the delay: with a
      // delay of 2 and 0.3 s already used, 1.7 s remain.
      const double remaining = s_.delay - (clock_.elapsed() - stepStart);
      // The small margin keeps a rounding remainder from causing one more refresh and sleep.
      if (remaining <= 1e-9) break;
      if (receiverGone(program_)) return std::nullopt;
      dwellRefresh();
      const std::string key = TESTAB(pollScanKey(program_));
      if (!key.empty()) return key;
      sleepOnePoll(program_, remaining);
    }
    // One last poll after the time is up. With a delay of 0 the loop ends before polling, and this
    // is the only look at the keyboard in the step.
    return TESTAB(pollScanKey(program_));
  }

  void dwellRefresh() {
    DisplayState& d = program_.display;
    if (clock_.elapsed() - lastRefresh_ < d.refreshPeriod) return;
    // scanDisplay is switched on just for this refresh and then put back, so the setting seen by
    // the rest of the program does not change.
    const bool before = d.scanDisplay;
    d.scanDisplay = true;
    if (REFRESH(program_) && meterEachStep()) SUNITS(program_, program_.report.window, "RSS");
    d.scanDisplay = before;
    d.clearFirst = false;
    // Taken after the refresh, so the period runs from its end. pause() and REFONLY work on the
    // same time, which keeps the refreshes of all three from crowding each other.
    lastRefresh_ = clock_.elapsed();
  }

  Next pause() {
    refreshDisplay(program_);
    lastRefresh_ = clock_.elapsed();
    for (;;) {
      const std::string key = waitForScanKey(program_, lastRefresh_, false, TESTAB);
      // "C" is dealt with inside the loop, so the sweep stays paused on the new parameters without
      // starting pause() again.
      if (key == "C") {
        changeParameters();
        refreshDisplay(program_);
        lastRefresh_ = clock_.elapsed();
        continue;
      }
      // This must come before handle(), where the same key means the opposite: there it stops the
      // sweep, here it moves one step on and resumes.
      if (isPauseKey(key)) {
        current_ += s_.step;
        return Next::Step;
      }
      return handle(key);
    }
  }

  // Turns a key into the next state and makes the move that goes with it. An empty key means the
  // dwell ran out undisturbed, and the sweep simply advances.
  Next handle(const std::string& key) {
    if (key.empty()) {
      current_ += s_.step;
      return Next::Step;
    }
    if (isPauseKey(key)) return Next::Pause;
    if (key == "E") return Next::Leave;
    if (key == "R") {
      console_.printAt(23, 30, "R- REVERSE");
      STEPADJ(s_.step, current_);
    } else if (key == "U") {
      // The trailing blanks make the text as long as "R- REVERSE", so nothing of a longer message
      // stays on the row.
      console_.printAt(23, 30, "U- UP     ");
      // STEPADJ is called only when the sweep runs against the wanted direction; when it already
      // runs that way the key is a plain step.
      if (s_.step < 0)
        STEPADJ(s_.step, current_);
      else
        current_ += s_.step;
    } else if (key == "D") {
      console_.printAt(23, 30, "D- DOWN   ");
      if (s_.step > 0)
        STEPADJ(s_.step, current_);
      else
        current_ += s_.step;
    } else if (key == "F") {
      goToFrequency();
      return Next::Pause;
    } else if (key == "C") {
      changeParameters();
      return Next::Pause;
    }
    return Next::Step;
  }

  void goToFrequency() {
    refreshDisplay(program_);
    console_.blankRow(22);
    float value = 0;
    for (;;) {
      console_.blankRow(23);
      const std::string answer = INNER(program_, "F- GO TO FREQUENCY: ", 22, 12);
      console_.blankRow(22);
      value = textToNumber(answer);
      // Rounded before the tests, so the limits are compared with the value as it can be tuned. A
      // result of 0 leaves current_ unchanged, and handle() then pauses on it.
      RNDFREQ(units_, value);
      if (value == 0) {
        console_.blankRow(23);
        return;
      }
      if (value >= s_.lowerLimit && value <= s_.upperLimit) break;
      console_.blankRow(23);
      console_.printAt(23, 12, "FREQUENCY MUST BE BETWEEN LOWER AND UPPER LIMITS- TRY AGAIN    ");
      console_.pauseOrKey(3);
    }
    // Rounds to five decimals in two parts, so that roundToInt gets no more than 10000 even for a
    // large frequency. For 7.12345, w is 71, the rest 0.2345 becomes 2345, and (0.2345 + 71) / 10
    // gives 7.12345 back.
    const float w = std::floor(10 * value);
    current_ = (static_cast<float>(roundToInt((10 * value - w) * 10000)) / 10000 + w) / 10;
    if (meterEachStep()) CLRMETER(program_);
    tune();
    if (meterEachStep()) refreshScanDisplay(program_);
    console_.blankRow(23);
  }

  void changeParameters() {
    console_.blankRow(20);
    console_.printAt(20, 34, "SCAN A-B SPECIAL");
    console_.printAt(21, 30, "C- CHANGE SCAN PARAMETERS");
    console_.CLR22END();
    // The answer is not looked at: "Q" has put the old values back, so both answers can go on the
    // same way.
    INSCAB(program_, current_, s_, units_);
    sendUnits();
    // The new limits may no longer enclose the present frequency; the sweep then restarts from the
    // lower one.
    if (outsideRange()) current_ = s_.lowerLimit;
    tune();
    console_.blankRow(20);
    console_.blankRow(21);
    console_.CLR22END();
    SCRNAB(program_, units_, s_);
  }

  Program& program_;
  Console& console_;
  Clock& clock_;
  // Changed in place by the form, and its step also by each turn of the sweep.
  ABSpecialSettings s_;
  std::string units_;
  std::string unitsLabel_;
  float current_ = 0;
  double lastRefresh_ = 0;
};

}  // namespace

void SCRNAB(Program& program, const std::string& units, const ABSpecialSettings& s) {
  Console& console = program.console;
  // Both masks show steps of 10 Hz: five decimals in MHz, two in kHz.
  const char* mask = units == "M" ? "##.#####" : "#####.##";
  console.printAt(20, 10,
                  formatMask(mask, s.lowerLimit) + " LOWER  " + formatMask(mask, s.upperLimit) +
                      " UPPER  " + formatMask(mask, std::fabs(s.step)) + " STEP  " +
                      formatMask("#######.#", s.delay) + " DELAY");
  console.printAt(24, 12, "                *SCAN A-B SPECIAL* COMMANDS                   ");
  console.printAt(25, 12, "<space/enter> PAUSE/SCAN TOGGLE  <R> REVERSE SCAN DIRECTION   ");
  console.printAt(26, 12, "          <U> SCAN UP            <D> SCAN DOWN                ");
  console.printAt(27, 12, "          <F> GO TO FREQUENCY    <C> CHANGE SCAN PARAMETERS   ");
  console.printAt(28, 12, "          <E> EXIT                                            ");
}

// The comparison is exact. A key outside the list becomes "", which the dwell takes for no key, so
// it does not cut the wait short.
std::string TESTAB(const std::string& key) {
  static const char* const kKept[] = {"\r", " ", "E", "R", "U", "D", "C", "F"};
  for (const char* kept : kKept)
    if (key == kept) return key;
  return "";
}

void SCANAB(Program& program) {
  ABSweep(program).run();
}

}  // namespace talvor
