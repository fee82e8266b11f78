/*
 * Asks for units, lower limit, upper limit, step and delay on rows 22 to 26, then for a
 * confirmation. The order matters, because the upper limit is checked against the lower one and
 * the step against the distance between them. Accepted answers go straight into the caller's
 * variables through references, so run() keeps copies to put back on "Q". The program's own units
 * change only on "Y".
 */
#include "scan/ab_special_form.h"

#include <cmath>

#include "radio/controls.h"
#include "scan/scan_data_form.h"
#include "screen/line_editor.h"
#include "screen/status_display.h"
#include "text/numbers.h"

namespace talvor {

namespace {

constexpr int kValueColumn = 15;
constexpr int kPromptColumn = 28;
constexpr int kAnswerColumn = 62;
// Prompt column plus width, 28 + 34 = 62, is the answer column, so these three constants must
// change together.
constexpr int kPromptWidth = 34;
constexpr int kMessageRow = 27;

std::string rightAligned(const std::string& text) {
  const std::size_t width = kPromptWidth;
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

class ABForm {
 public:
  ABForm(Program& program, float& current, ABSpecialSettings& settings, std::string& units)
      : program_(program),
        console_(program.console),
        current_(current),
        s_(settings),
        units_(units) {}

  std::string run() {
    clampABLimits(s_, units_);
    refreshDisplay(program_);
    // Copied after the clamping, so "Q" puts back limits already made valid, not the raw ones
    // passed in.
    const ABSpecialSettings kept = s_;
    const std::string keptUnits = units_;
    const float keptCurrent = current_;
    for (;;) {
      askUnits();
      askLower();
      askUpper();
      askStep();
      askDelay();
      const std::string answer = confirm();
      // "N" asks everything again, with the values just entered as the ones shown.
      if (answer == "N") {
        console_.blankRow(kMessageRow);
        continue;
      }
      if (answer == "Q") {
        s_ = kept;
        units_ = keptUnits;
        current_ = keptCurrent;
        console_.blankRow(21);
        console_.CLR22END();
        return "Q";
      }
      program_.radio.units = units_;
      return "Y";
    }
  }

 private:
  // Units other than "M" are treated as kHz throughout the form.
  bool mhz() const { return units_ == "M"; }
  const char* frequencyMask() const { return mhz() ? "#####.#####" : "########.##"; }
  const char* unitsLabel() const { return mhz() ? "(MHz):" : "(KHz):"; }

  // The value in parentheses, then the prompt; the line typed.
  std::string ask(int row, const std::string& shown, const std::string& prompt) {
    // Clears what was typed on this row before, from column 62 to 79, so a repeated question
    // starts with an empty answer field.
    console_.printAt(row, kAnswerColumn, std::string(18, ' '));
    console_.printAt(row, kValueColumn, "(" + shown + ")");
    return INNER(program_, rightAligned(prompt), row, kPromptColumn);
  }

  void refuse(const std::string& message) {
    console_.printAt(kMessageRow, kValueColumn, std::string(65, ' '));
    console_.printAt(kMessageRow, kValueColumn, message);
  }

  void askUnits() {
    for (;;) {
      console_.printAt(22, kValueColumn, std::string(65, ' '));
      const std::string answer =
          ask(22, formatMask("\\         \\", units_), "FREQUENCY UNITS- K<Hz> OR M<Hz>:");
      // An empty answer keeps the present units and converts nothing.
      if (answer.empty() || answer == "K" || answer == "M") {
        if (!answer.empty()) changeUnits(answer);
        break;
      }
      refuse("FREQUENCY UNITS MUST BE K OR M- TRY AGAIN");
    }
    // A zero step would hold the sweep on one frequency.
    if (s_.step == 0) s_.step = mhz() ? 0.005f : 5.0f;
  }

  // Converts the step, both limits and the current frequency together, so they still describe the
  // same range: 7.1 MHz becomes 7100 kHz. The delay is in seconds and stays.
  void changeUnits(const std::string& units) {
    float factor = 1;
    if (units_ == "M" && units == "K") factor = 1000;
    if (units_ == "K" && units == "M") factor = 1.0f / 1000;
    if (factor != 1) {
      const bool up = factor > 1;
      // Divides by 1000 on the way down instead of multiplying by the factor, since 1/1000 has no
      // exact float value.
      auto convert = [&](float& value) { value = up ? value * 1000 : value / 1000; };
      convert(s_.step);
      convert(s_.lowerLimit);
      convert(s_.upperLimit);
      convert(current_);
    }
    units_ = units;
  }

  // Rounds before any limit is tested, so an entry that rounds to 0 counts as no answer.
  float typedFrequency(const std::string& answer) {
    float value = textToNumber(answer);
    RNDFREQ(units_, value);
    return value;
  }

  void askLower() {
    for (;;) {
      const float value = typedFrequency(ask(23, formatMask(frequencyMask(), s_.lowerLimit),
                                             std::string("LOWER LIMIT ") + unitsLabel()));
      // Keeps the present lower limit without testing it again.
      if (value == 0) return;
      if (mhz() && value < 0.1f) {
        refuse("LOWER LIMIT MUST BE GREATER THAN OR EQUAL TO .100- TRY AGAIN");
      } else if (mhz() && value > 29.99999f) {
        refuse("LOWER LIMIT MUST BE LESS THAN OR EQUAL 29.99999- TRY AGAIN");
      } else if (!mhz() && value < 100) {
        refuse("LOWER LIMIT MUST BE GREATER THAN OR EQUAL TO 100- TRY AGAIN");
      } else if (!mhz() && value > 29999.99f) {
        refuse("LOWER LIMIT MUST BE LESS THAN OR EQUAL 29999.99- TRY AGAIN");
      } else {
        s_.lowerLimit = value;
        return;
      }
    }
  }

  void askUpper() {
    for (;;) {
      const float typed = typedFrequency(ask(24, formatMask(frequencyMask(), s_.upperLimit),
                                             std::string("UPPER LIMIT ") + unitsLabel()));
      const float value = typed == 0 ? s_.upperLimit : typed;
      // A kept upper limit is tested here as well, because the lower limit may just have been
      // raised: with 200 kHz below, a kept 150 is refused and at least 200.01 is needed.
      const float least = s_.lowerLimit + (mhz() ? 0.00001f : 0.01f);
      if (value < least) {
        refuse(mhz() ? "UPPER LIMIT MUST BE >= LOWER LIMIT+.00001- TRY AGAIN"
                     : "UPPER LIMIT MUST BE >= LOWER LIMIT+.01- TRY AGAIN");
      } else if (typed != 0 && value > (mhz() ? 30.0f : 30000.0f)) {
        refuse(mhz() ? "UPPER LIMIT MUST BE LESS THAN OR EQUAL TO 30.000- TRY AGAIN"
                     : "UPPER LIMIT MUST BE LESS THAN OR EQUAL TO 30000.- TRY AGAIN");
      } else {
        s_.upperLimit = value;
        return;
      }
    }
  }

  void askStep() {
    for (;;) {
      float typed = textToNumber(ask(25, formatMask(frequencyMask(), std::fabs(s_.step)),
                                     std::string("SCAN STEP ") + unitsLabel()));
      // Tested before rounding, so a tiny entry is refused instead of possibly becoming 0 and
      // passing as no answer. The sign is ignored here: a negative step is accepted and starts the
      // sweep downwards.
      if (typed != 0 && std::fabs(typed) < (mhz() ? 0.00001f : 0.01f)) {
        refuse(mhz() ? "SCAN STEP MUST BE GREATER THAN OR EQUAL TO .00001- TRY AGAIN"
                     : "SCAN STEP MUST BE GREATER THAN OR EQUAL TO .01- TRY AGAIN");
        continue;
      }
      if (typed != 0) RNDFREQ(units_, typed);
      // The width is rounded like the typed step, so that float noise in the subtraction does not
      // refuse a step equal to the width.
      float width = s_.upperLimit - s_.lowerLimit;
      RNDFREQ(units_, width);
      const float step = typed != 0 ? typed : s_.step;
      // The sweep relies on this rule: with a step no wider than the range, one turn at a limit
      // lands inside again. A kept step is tested too, as the limits may have moved closer
      // together.
      if (std::fabs(step) > width) {
        refuse("SCAN STEP MUST BE LESS THAN OR EQUAL TO " +
               formatMask(mhz() ? "###.#####" : "######.##", width) + "- TRY AGAIN");
        continue;
      }
      s_.step = step;
      return;
    }
  }

  // Unlike the other questions, Enter does not keep the value shown but gives 1 second.
  void askDelay() {
    for (;;) {
      const float typed = textToNumber(
          ask(26, formatMask("#########.#", s_.delay), "SCAN DELAY, <ENTER> = 1, (SEC):"));
      const float whole = std::floor(typed);
      // Rounds to hundredths, with the whole seconds split off first: 2.347 gives 2 + 35 / 100 =
      // 2.35.
      float value = whole + static_cast<float>(roundToInt((typed - whole) * 100)) / 100;
      if (value == 0) value = 1;
      if (value > 600) {
        refuse("SCAN DELAY MUST BE LESS THAN OR EQUAL TO 600- TRY AGAIN");
      } else if (value < 0.2f) {
        refuse("SCAN DELAY MUST BE GREATER THAN OR = .2- TRY AGAIN");
      } else {
        s_.delay = value;
        return;
      }
    }
  }

  // Loops until Y, N or Q is given; Enter alone does not confirm.
  std::string confirm() {
    for (;;) {
      console_.blankRow(kMessageRow);
      const std::string answer = INNER(
          program_, "    IS THE ABOVE CORRECT? Y<es>, N<o>, Q<uit>:", kMessageRow, kValueColumn);
      if (answer == "Y" || answer == "N" || answer == "Q") return answer;
      console_.blankRow(kMessageRow);
      console_.printAt(kMessageRow, kValueColumn, "    INPUT MUST BE Y, N, OR Q- TRY AGAIN");
      console_.pauseOrKey(2);
    }
  }

  Program& program_;
  Console& console_;
  float& current_;
  ABSpecialSettings& s_;
  std::string& units_;
};

}  // namespace

// Borrows a scratch ScanSettings to use the scan data form's correction. Only the two limits are
// copied back, so step and delay stay untouched.
void clampABLimits(ABSpecialSettings& s, const std::string& units) {
  ScanSettings limits;
  limits.lowerLimit = s.lowerLimit;
  limits.upperLimit = s.upperLimit;
  correctScanLimits(limits, units);
  s.lowerLimit = limits.lowerLimit;
  s.upperLimit = limits.upperLimit;
}

std::string INSCAB(Program& program, float& currentFrequency, ABSpecialSettings& settings,
                   std::string& units) {
  return ABForm(program, currentFrequency, settings, units).run();
}

}  // namespace talvor
