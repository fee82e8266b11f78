#include "spectrum/pointer_mode.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "display/clock_display.h"
#include "display/link_notices.h"
#include "platform/keyboard.h"
#include "radio/controls.h"
#include "radio/receiver_commands.h"
#include "scan/scan_routines.h"
#include "screen/periodic.h"
#include "spectrum/alternate_commands.h"
#include "spectrum/grid.h"
#include "spectrum/line_editor.h"
#include "spectrum/plot.h"
#include "spectrum/pointer.h"
#include "spectrum/status_lines.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

constexpr double kQuiet = 1.0;
constexpr double kClockPeriod = 5.0;
constexpr double kHomeCycle = 0.3;
constexpr double kLongestIdle = 1.0;
constexpr double kShortestIdle = 1e-6;
// The plot's lowest line, S0, and the blank below it: clicks below are not on the plot.
constexpr int kPlotBottom = 335;

// Letters are compared upper-cased; an extended key stays as it is.
std::string keyUpperCased(const std::string& key) {
  return key.size() == 1 ? upperCased(key) : key;
}

// While the pointer mode waits for keys, network clients' sets are taken there; while a key's
// work runs (a prompt, a scan series, the command mode) they are refused as elsewhere.
class TakesNetworkSets {
 public:
  TakesNetworkSets(Program& program, PointerSetTarget& target)
      : program_(program),
        self_(target),
        atPrompt_(program.loop.networkAtPrompt),
        target_(program.loop.pointerTarget) {
    resume();
  }
  ~TakesNetworkSets() { pause(); }
  void resume() {
    program_.loop.networkAtPrompt = true;
    program_.loop.pointerTarget = &self_;
  }
  void pause() {
    program_.loop.networkAtPrompt = atPrompt_;
    program_.loop.pointerTarget = target_;
    // The clients' shorter refresh period holds only where their sets are taken.
    if (!atPrompt_) program_.display.refreshCap = 0;
  }
  TakesNetworkSets(const TakesNetworkSets&) = delete;
  TakesNetworkSets& operator=(const TakesNetworkSets&) = delete;

 private:
  Program& program_;
  PointerSetTarget& self_;
  const bool atPrompt_;
  PointerSetTarget* const target_;
};

// Sets the flag for as long as it lives.
class FollowingMark {
 public:
  explicit FollowingMark(bool& flag) : flag_(flag) { flag_ = true; }
  ~FollowingMark() { flag_ = false; }
  FollowingMark(const FollowingMark&) = delete;
  FollowingMark& operator=(const FollowingMark&) = delete;

 private:
  bool& flag_;
};

class PointerMode : public PointerSetTarget {
 public:
  PointerMode(Program& program, SpectrumState& state)
      : program_(program),
        state_(state),
        console_(program.console),
        clock_(program.machine.clock) {}

  SpectrumStep run() {
    enter();
    TakesNetworkSets sets(program_, *this);
    for (;;) {
      if (state_.lastKey == "E") return SpectrumStep::Leave;
      std::string key = keyUpperCased(console_.pollEvent());
      watchLink();
      {
        // Only the pointer mode's own wait follows the knob, not its prompts and forms.
        const FollowingMark following(program_.display.following);
        if (clock_.elapsed() >= state_.quietMark + kQuiet) periodicWork(key);
        if (key.empty()) {
          if (program_.loop.promptService) program_.loop.promptService->serveAtPrompt();
          idle();
          continue;
        }
      }
      program_.loop.lastKeyAt = clock_.elapsed();
      sets.pause();
      const auto next = handle(key);
      sets.resume();
      if (next) return *next;
    }
  }

 private:
  const std::string& units() const { return program_.radio.units; }
  float lower() const { return program_.scan.lowerLimit; }
  float upper() const { return program_.scan.upperLimit; }

  void enter() {
    console_.dropMouseEvents();
    state_.currentFrequency = state_.pointerFrequency;
    FRQABOUT(program_, numberToText(state_.currentFrequency), units(), state_.unitsLabel, 1, 22,
             12);
    POINTER(program_, state_, 1, "F", state_.currentFrequency, 22, 12);
    SPCCMDS(console_);
    writeSlewLabels(console_);
    PRNTSLST(program_, state_);
    refreshStatus();
    CLOCK(program_, program_.options.utcOffsetHours, program_.options.clockBasis, 23, 1);
    RADXER(state_.currentFrequency, state_.pointerFrequency, lower(), upper());
    restartMarks();
    if (!state_.recordMessage.empty()) {
      console_.printAt(program_.display.noticeRow, program_.display.noticeColumn,
                       state_.recordMessage);
      state_.recordMessage.clear();
    }
  }

  void restartMarks() {
    state_.keepPlot = false;
    state_.gridDrawn = false;
    state_.keyHelp = false;
    const double now = clock_.elapsed();
    state_.quietMark = now;
    state_.refreshMark = now;
    state_.clockMark = now;
  }

  // A device that has gone is looked for as at the prompt. Its message stands alone on row 28
  // in place of the keys; when the device is back and the message blanked, the keys return.
  void watchLink() {
    program_.link.keepTrying();
    keepLinkLostShown(program_);
    const DisplayState& display = program_.display;
    const bool shown = display.lostShownRow != 0 && display.lostShownRow == display.noticeRow;
    if (shown && !lostOverKeys_) {
      console_.blankRow(display.noticeRow);
      showLinkLost(program_);
    } else if (!shown && lostOverKeys_) {
      SPCCMDS(console_);
    }
    lostOverKeys_ = shown;
  }

  // REFSPC and the S reading; a refresh that gave up has overwritten the key help, one that
  // found the device gone has left the rows as they were.
  bool refreshStatus() {
    if (!REFSPC(program_, state_, 1)) {
      if (!program_.link.disconnected()) SPCCMDS(console_);
      return false;
    }
    SUNSPC(program_, program_.report.window);
    return true;
  }

  bool moveTo(long long hz) override {
    const double perUnit = units() == "K" ? 1e3 : 1e6;
    const float target = static_cast<float>(static_cast<double>(hz) / perUnit);
    if (target > upper() || target < lower()) return false;
    NAMEBLK(console_, state_);
    tuneTo(target);
    program_.link.SSLEEP(kQuerySettle);
    return true;
  }

  // The status read again; the pointer follows a frequency the receiver changed.
  bool refreshStatusLines() override {
    const float before = state_.currentFrequency;
    if (!refreshStatus()) return false;
    if (state_.currentFrequency != before) {
      RADXER(state_.currentFrequency, state_.pointerFrequency, lower(), upper());
      POINTER(program_, state_, 1, "F", state_.currentFrequency, 22, 12);
    }
    return true;
  }

  void periodicWork(std::string& key) {
    // A network client's shorter period holds here too, so it sees the receiver's knob.
    const double period = refreshPeriodOf(program_.display);
    if (clock_.elapsed() >= state_.refreshMark + period) {
      // For a client, and with --follow, the period counts from the start of each refresh, as
      // at COMMAND>.
      const double began = clock_.elapsed();
      const bool fromStart =
          (program_.display.refreshCap > 0 && period == program_.display.refreshCap) ||
          (program_.display.following && period == program_.display.followPeriod);
      refreshStatusLines();
      // Keys that piled up meanwhile: an ordinary one is taken, moves are dropped.
      bool taken = false;
      for (std::string waiting = console_.pollKey(); !waiting.empty();
           waiting = console_.pollKey()) {
        if (waiting.size() == 1) {
          key = keyUpperCased(waiting);
          taken = true;
          break;
        }
      }
      if (!taken) state_.refreshMark = fromStart ? began : clock_.elapsed();
    }
    if (clock_.elapsed() >= state_.clockMark + kClockPeriod) {
      CLOCK(program_, program_.options.utcOffsetHours, program_.options.clockBasis, 23, 1);
      state_.clockMark = clock_.elapsed();
    }
  }

  // Sleeps until a key comes or the periodic work is due.
  void idle() {
    double due = std::max(state_.quietMark + kQuiet,
                          std::min(state_.refreshMark + refreshPeriodOf(program_.display),
                                   state_.clockMark + kClockPeriod));
    // A network client's set kept back is served when its turn comes.
    if (program_.loop.networkServeAt > 0) due = std::min(due, program_.loop.networkServeAt);
    // Never less than a microsecond: the loop must always give the time up.
    clock_.wait(std::clamp(due - clock_.elapsed(), kShortestIdle, kLongestIdle));
  }

  void tuneTo(float target) {
    // Rounded before use, so that the stored frequency, the tuned one and the pointer agree.
    RNDFREQ(units(), target);
    state_.currentFrequency = target;
    FRQABOUT(program_, numberToText(target), units(), state_.unitsLabel, 1, 22, 12);
    POINTER(program_, state_, 1, "F", state_.currentFrequency, 22, 12);
  }

  void prepareSeries() {
    SerialLink& link = program_.link;
    const auto setLimit = [&](float frequency, const char* command) {
      FRQABOUT(program_, numberToText(frequency), units(), state_.unitsLabel, 0, 0, 0);
      link.SSLEEP(kQuerySettle);
      setScanLimit(link, command);
    };
    setLimit(lower(), "SA");
    setLimit(upper(), "SB");
    FRQABOUT(program_, numberToText(state_.pointerFrequency), units(), state_.unitsLabel, 0, 0, 0);
    link.SSLEEP(kQuerySettle);
  }

  // The number typed at a prompt of row 28; 0 restarts the pointer mode's marks.
  int askScans(const std::string& prompt) {
    console_.CLR2628();
    int page = 1;
    // The answer is rounded to a whole number, so 0.4 counts as none.
    return roundToInt(textToNumber(INNSPC(program_, state_, 1, page, prompt, 28, 12)));
  }

  // N and M: the limits set, then the number of scans asked; none puts the command summary
  // back and stays in the pointer mode (false).
  bool startCountedSeries(const char* command, const std::string& prompt) {
    state_.lastCommand = command;
    // Runs before the prompt, so the limits have been sent and lastCommand changed even if no
    // scans are then asked for.
    prepareSeries();
    state_.scansWanted = askScans(prompt);
    if (state_.scansWanted == 0) {
      SPCCMDS(console_);
      restartMarks();
      return false;
    }
    state_.scanCounter = 0;
    return true;
  }

  void slewStepKey() {
    console_.CLR2628();
    const bool mhz = units() == "M";
    for (;;) {
      int page = 1;
      const std::string answer = INNSPC(program_, state_, 0, page,
                                        mhz ? "SLEW STEP (MHz)> " : "SLEW STEP (kHz)> ", 28, 12);
      // An empty answer keeps the old step; any other answer is asked for again until it is in
      // range.
      if (answer.empty()) break;
      float value = textToNumber(answer);
      RNDFREQ(units(), value);
      // The range is tested after rounding, so the tested value is the stored one. The MHz bounds
      // are float literals because .00001 in single precision lies just under the double .00001
      // and would fail against it.
      const bool inRange =
          mhz ? value >= 0.00001f && value <= 29.9f : value >= 0.01f && value <= 29900;
      if (inRange) {
        state_.slewStep = value;
        break;
      }
      console_.printAt(28, 12,
                       mhz ? "SLEW STEP MUST BE BETWEEN .00001 AND 29.9- TRY AGAIN"
                           : "SLEW STEP MUST BE BETWEEN .01 AND 29900- TRY AGAIN  ");
      console_.pauseOrKey(2);
      console_.blankRow(28);
    }
    PRNTSLST(program_, state_);
    SPCCMDS(console_);
  }

  void frequencyKey() {
    console_.CLR2628();
    for (;;) {
      int page = 1;
      const std::string answer = INNSPC(program_, state_, 0, page, "F- GO TO FREQUENCY: ", 28, 12);
      if (answer.empty()) {
        SPCCMDS(console_);
        POINTER(program_, state_, 1, "F", state_.currentFrequency, 22, 12);
        return;
      }
      const float target = textToNumber(answer);
      // Both limits are allowed. Unlike the slew keys, which stop at the band's edge, a typed
      // frequency outside the band is refused.
      if (target <= upper() && target >= lower()) {
        SPCCMDS(console_);
        NAMEBLK(console_, state_);
        tuneTo(target);
        return;
      }
      console_.printAt(28, 12, "FREQUENCY MUST BE BETWEEN START AND END POINTS- TRY AGAIN      ");
      console_.pauseOrKey(2);
      console_.blankRow(28);
    }
  }

  // Presses at most 0.3 seconds apart go from the lower limit to the middle, the upper limit and
  // round again. For 7000 to 7200 that is 7000, 7100, 7200, 7000, with homeCycle 1, 2, 0, 1. A
  // later press starts over at the lower limit. The gap is measured from the press before, not
  // from the first.
  void homeKey() {
    NAMEBLK(console_, state_);
    const double now = clock_.elapsed();
    float target = lower();
    if (now - state_.homeMark > kHomeCycle) {
      state_.homeCycle = 1;
    } else if (state_.homeCycle == 1) {
      target = (lower() + upper()) / 2;
      state_.homeCycle = 2;
    } else if (state_.homeCycle == 2) {
      target = upper();
      state_.homeCycle = 0;
    } else {
      state_.homeCycle = 1;
    }
    state_.homeMark = now;
    state_.quietMark = now;
    tuneTo(target);
  }

  void slewKey(bool up) {
    NAMEBLK(console_, state_);
    // The direction is kept as the sign of the step, which POINTER adds to the frequency. Taking
    // fabs first makes repeated presses in one direction leave the sign alone.
    state_.slewStep = up ? std::fabs(state_.slewStep) : -std::fabs(state_.slewStep);
    state_.quietMark = clock_.elapsed();
    POINTER(program_, state_, 1, up ? "R" : "L", state_.currentFrequency, 22, 12);
  }

  void changeSlew(bool larger) {
    const float slew = std::fabs(state_.slewStep);
    const bool mhz = units() == "M";
    // A step of .0001 MHz is the smallest the Down key makes, whatever the rounding of
    // single precision left in it.
    if (larger) {
      // The step is tested before it grows, so the new one stays below the band width. In a band
      // 200 kHz wide, 10 becomes 100, but 100 is not below 20 and stays.
      if (!(slew < (upper() - lower()) / 10 && (mhz ? slew <= 0.3 : slew <= 300))) return;
      state_.slewStep *= 10;
    } else {
      if (!(mhz ? slew >= 0.0001 + 1e-9 : slew >= 0.1)) return;
      // Scaling the signed step keeps its direction; only the tests use the magnitude.
      state_.slewStep /= 10;
    }
    RNDFREQ(units(), state_.slewStep);
    PRNTSLST(program_, state_);
  }

  // A click on the plot tunes to the plotted point nearest its column, as F does with that
  // frequency; the wheel slews the pointer a step, up as Right does, down as Left.
  void mouseEvent(const keys::MouseEvent& mouse) {
    if (mouse.action != keys::MouseAction::Click) {
      slewKey(mouse.action == keys::MouseAction::WheelUp);
      return;
    }
    if (mouse.x < kPlotLeft || mouse.x > kPlotRight || mouse.y > kPlotBottom) return;
    if (!(upper() > lower())) return;
    float target = lower() + (upper() - lower()) * static_cast<float>(mouse.x - kPlotLeft) /
                                 static_cast<float>(kPlotRight - kPlotLeft);
    double nearest = 1e9;
    for (float frequency : state_.plotted) {
      if (frequency < lower() || frequency > upper()) continue;
      const double distance = std::fabs(frequencyX(frequency, lower(), upper()) - mouse.x);
      if (distance < nearest) {
        nearest = distance;
        target = frequency;
      }
    }
    state_.lastCommand = "F";
    NAMEBLK(console_, state_);
    tuneTo(target);
  }

  std::optional<SpectrumStep> handle(const std::string& key) {
    if (const auto mouse = keys::mouseOf(key)) {
      mouseEvent(*mouse);
    } else if (keys::isExtended(key, keys::kHome)) {
      homeKey();
    } else if (keys::isExtended(key, keys::kEnd)) {
      NAMEBLK(console_, state_);
      state_.quietMark = clock_.elapsed();
      tuneTo(upper());
    } else if (keys::isExtended(key, keys::kUp)) {
      changeSlew(true);
    } else if (keys::isExtended(key, keys::kDown)) {
      changeSlew(false);
    } else if (keys::isExtended(key, keys::kRight)) {
      slewKey(true);
    } else if (keys::isExtended(key, keys::kLeft)) {
      slewKey(false);
    } else if (key.size() == 1) {
      return letterKey(key);
    }
    return std::nullopt;
  }

  std::optional<SpectrumStep> letterKey(const std::string& key) {
    const char c = key[0];
    if (std::string("ECNOMDSF").find(c) == std::string::npos) return std::nullopt;
    state_.lastKey = key;
    switch (c) {
      case 'E':
        return std::nullopt;
      case 'C':
        alternateCommandMode(program_, state_);
        return SpectrumStep::PointerMode;
      case 'N': {
        if (!startCountedSeries("N", "NO. OF SCANS> ")) return std::nullopt;
        state_.traceColour = kFirstTraceColour;
        console_.clearScreen();
        state_.plotted.clear();
        VERTLINS(program_, upper(), lower(), units(), state_.unitsLabel);
        HORZLINS(console_);
        writeSlewLabels(console_);
        PRNTSLST(program_, state_);
        REFSPC(program_, state_, 0);
        RADXER(state_.currentFrequency, state_.pointerFrequency, lower(), upper());
        state_.keyHelp = true;
        return SpectrumStep::Series;
      }
      case 'O':
        state_.lastCommand = "O";
        prepareSeries();
        state_.scansWanted = 1;
        state_.scanCounter = 0;
        DELCOL(state_.traceColour);
        return SpectrumStep::Series;
      case 'M':
        if (!startCountedSeries("M", "NO. OF OVERLAY SCANS> ")) return std::nullopt;
        DELCOL(state_.traceColour);
        return SpectrumStep::Series;
      case 'D':
        state_.lastCommand = "D";
        state_.scansWanted = 0;
        state_.scanCounter = 0;
        return SpectrumStep::Form;
      case 'S':
        slewStepKey();
        return std::nullopt;
      case 'F':
        state_.lastCommand = "F";
        frequencyKey();
        return std::nullopt;
      default:
        return std::nullopt;
    }
  }

  Program& program_;
  SpectrumState& state_;
  Console& console_;
  Clock& clock_;
  bool lostOverKeys_ = false;
};

}  // namespace

void SPCCMDS(Console& console) {
  // These codes show as arrows in the PC character set. Row 28 is also the prompt row, which is
  // why the handlers call SPCCMDS again after a prompt that stays in the pointer mode.
  const std::string up(1, '\x18'), down(1, '\x19'), right(1, '\x1a'), left(1, '\x1b');
  console.printAt(
      26, 1, "         <E> EXIT       <O> OVERLAY               <S> SLEW STEP      <" + up + ">");
  console.printAt(27, 1,
                  "         <N> NEW SCAN   <M> MULTIPLE OVERLAY      <F> FREQUENCY   <" + left +
                      ">   <" + right + ">");
  console.printAt(
      28, 1, "         <D> DATA       <HOME>        <END>       <C> COMMANDS       <" + down + ">");
}

SpectrumStep pointerMode(Program& program, SpectrumState& state) {
  return PointerMode(program, state).run();
}

}  // namespace talvor
