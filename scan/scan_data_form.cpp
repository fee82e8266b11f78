/*
 * Asks for the settings of the receiver's own scan and sends them once confirmed. With "INIT" it
 * asks scan type and resume first and allows Q; otherwise the type is fixed to A-B and only the
 * range questions come up. Answers go directly into program.scan, so Q puts the changed fields
 * back from a copy, while the units stay in the form until programReceiver passes them on. The
 * limits are always in the form's current units and are converted when these change.
 */
#include "scan/scan_data_form.h"

#include "display/link_notices.h"
#include "radio/controls.h"
#include "radio/receiver_commands.h"
#include "scan/scan_routines.h"
#include "screen/line_editor.h"
#include "screen/s_meter_display.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

constexpr double kKeyWait = 0.05;
constexpr int kMessageRow = 28;
constexpr int kValueColumn = 15;
constexpr int kPromptColumn = 26;
// Prompts are padded to this width, so answers start at one column, 26 + 41 = 67, whatever the
// question.
constexpr std::size_t kQuestionWidth = 41;
constexpr std::size_t kConfirmWidth = 43;
constexpr std::size_t kRangeMessageWidth = 55;
const std::string kTitle = std::string(14, ' ') + "SCAN DATA";

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// A limit of 0 is shown as empty parentheses; Enter then yields no number within range and is
// refused.
std::string limitText(float limit) {
  return limit == 0 ? "" : numberToText(limit);
}

class ScanDataForm {
 public:
  ScanDataForm(Program& program, const std::string& entryKind)
      : program_(program),
        console_(program.console),
        scan_(program.scan),
        init_(entryKind == "INIT"),
        units_(program.radio.units) {}

  std::string run() {
    correctScanLimits(scan_, program_.radio.units);
    // Copied after the correction, so Q goes back to limits that are already in range.
    const ScanSettings before = scan_;
    // Derives the letter shown on the form from the code last set; with another code the letter
    // stays as it was.
    if (scan_.resolutionCode == "ST1") scan_.resolutionLetter = "F";
    if (scan_.resolutionCode == "ST2") scan_.resolutionLetter = "M";
    if (scan_.resolutionCode == "ST3") scan_.resolutionLetter = "C";

    console_.blankRow(20);
    console_.blankRow(21);
    console_.CLR22END();
    if (!init_) {
      console_.printAt(23, 19, kTitle);
      scan_.scanType = "A-B";
    }
    for (;;) {
      if (init_) askTypeAndMode();
      if (scan_.scanType == "A-B") {
        askRangeSettings();
      } else {
        // A second pass may have left A-B questions that no longer apply.
        for (int row = 24; row <= 27; ++row) console_.blankRow(row);
      }
      const std::string answer = confirmation();
      if (answer == "N") {
        console_.blankRow(kMessageRow);
        continue;
      }
      if (answer == "Q") {
        // units_ needs no undoing, being the form's own, and neither does resolutionCode, which
        // only programReceiver changes.
        scan_.scanType = before.scanType;
        scan_.scanResume = before.scanResume;
        scan_.resolutionLetter = before.resolutionLetter;
        scan_.lowerLimit = before.lowerLimit;
        scan_.upperLimit = before.upperLimit;
        for (int row = 20; row <= 28; ++row) console_.blankRow(row);
        return answer;
      }
      programReceiver();
      for (int row = 20; row <= 28; ++row) console_.blankRow(row);
      return answer;
    }
  }

 private:
  std::string ask(int row, const std::string& value, const std::string& prompt) {
    console_.moveCursor(row, kValueColumn);
    console_.printText("(");
    console_.printFormatted("\\       \\", value);
    console_.printText(")");
    // The answer of an earlier pass would show through a shorter one.
    const int answerColumn = kPromptColumn + static_cast<int>(kQuestionWidth);
    console_.printAt(row, answerColumn, std::string(80 - answerColumn + 1, ' '));
    const std::string answer = INNER(program_, padded(prompt, kQuestionWidth), row, kPromptColumn);
    // Enter stands for the value in parentheses, so callers need not treat an empty answer
    // separately.
    return answer.empty() ? value : answer;
  }

  void refuse(const std::string& message) { console_.printAt(kMessageRow, kValueColumn, message); }
  void accept() { console_.blankRow(kMessageRow); }

  // Asks until one of `choices` is given; empty keeps the value shown.
  std::string choose(int row, const std::string& value, const std::string& prompt,
                     std::initializer_list<std::string_view> choices, const std::string& message) {
    for (;;) {
      const std::string answer = ask(row, value, prompt);
      // The kept value is checked too: if it is not among the choices, Enter is refused like any
      // wrong answer.
      if (isOneOf(answer, choices)) {
        accept();
        return answer;
      }
      refuse(message);
    }
  }

  void askTypeAndMode() {
    console_.printAt(21, 19, kTitle);
    scan_.scanType = choose(22, scan_.scanType, "SCAN A-B, MEM, OR LIST:", {"A-B", "MEM", "LIST"},
                            "INPUT MUST BE A-B, MEM, OR LIST- TRY AGAIN");
    scan_.scanResume =
        choose(23, scan_.scanResume, "SCAN CARR, TIME, OR SEEK:", {"CARR", "TIME", "SEEK"},
               "INPUT MUST BE CARR, TIME, OR SEEK- TRY AGAIN");
  }

  void askRangeSettings() {
    scan_.resolutionLetter = choose(24, scan_.resolutionLetter,
                                    "SCAN RESOLUTION C<oarse>/M<edium>/F<ine>:", {"C", "M", "F"},
                                    "SCAN RESOLUTION MUST BE C, M, OR F- TRY AGAIN");

    console_.printAt(25, 62, std::string(18, ' '));
    const std::string units = choose(25, units_, "FREQUENCY UNITS- K<Hz> OR M<Hz>:", {"K", "M"},
                                     "FREQUENCY UNITS MUST BE K OR M- TRY AGAIN");
    // The limits follow the units, so the values offered next mean the same frequencies: 7.2 MHz
    // is shown as 7200 after a change to K. Without this they would fail the range check or mean
    // something else.
    if (units_ == "M" && units == "K") {
      scan_.lowerLimit *= 1000;
      scan_.upperLimit *= 1000;
    } else if (units_ == "K" && units == "M") {
      scan_.lowerLimit /= 1000;
      scan_.upperLimit /= 1000;
    }
    units_ = units;

    const bool mhz = units_ == "M";
    const std::string label = mhz ? "(MHz):" : "(kHz):";
    for (;;) {
      const float lower = limitAnswer(26, scan_.lowerLimit, "LOWER SCAN LIMIT " + label);
      // The highest lower limit is one step below the highest upper limit, 29.999 against 30 MHz,
      // so an upper limit can always be found for it.
      if (mhz ? lower >= 0.1f && lower <= 29.999f : lower >= 100.0f && lower <= 29999.0f) {
        accept();
        scan_.lowerLimit = lower;
        break;
      }
      refuse(padded(mhz ? "FREQUENCY MUST BE BETWEEN 0.1 AND 29.999- TRY AGAIN"
                        : "FREQUENCY MUST BE BETWEEN 100 AND 29999- TRY AGAIN",
                    kRangeMessageWidth));
    }
    for (;;) {
      const float upper = limitAnswer(27, scan_.upperLimit, "UPPER SCAN LIMIT " + label);
      if (!(mhz ? upper >= 0.101f && upper <= 30.0f : upper >= 101.0f && upper <= 30000.0f)) {
        refuse(padded(mhz ? "FREQUENCY MUST BE BETWEEN 0.101 AND 30.0- TRY AGAIN"
                          : "FREQUENCY MUST BE BETWEEN 101 AND 30000- TRY AGAIN",
                      kRangeMessageWidth));
        continue;
      }
      float difference = upper - scan_.lowerLimit;
      // Float subtraction can leave 7.201 - 7.2 slightly under 0.001, which would refuse a valid
      // pair, so the difference is rounded first. One of 0 or less skips this and fails the next
      // test anyway.
      if (difference > 0) RNDFREQ(units_, difference);
      if (difference < (mhz ? 0.001f : 1.0f)) {
        refuse(padded(mhz ? "FREQUENCY MUST BE >= LOWER LIMIT+.001- TRY AGAIN"
                          : "FREQUENCY MUST BE >= LOWER LIMIT+1.00- TRY AGAIN",
                      kRangeMessageWidth));
        continue;
      }
      accept();
      // Stored only after both checks, so a refused value is not offered at the next try.
      scan_.upperLimit = upper;
      break;
    }
  }

  float limitAnswer(int row, float limit, const std::string& prompt) {
    const std::string shown = limitText(limit);
    const std::string answer = ask(row, shown, prompt);
    float value = textToNumber(answer);
    // Rounded in the form's units, so the units question has to come before the limits.
    RNDFREQ(units_, value);
    return value;
  }

  std::string confirmation() {
    const std::string prompt = init_ ? "IS THE ABOVE CORRECT? Y<es>, N<o>, Q<uit>:"
                                     : "IS THE ABOVE CORRECT? Y<es> or N<o>:";
    const std::string message =
        init_ ? "INPUT MUST BE Y, N, OR Q- TRY AGAIN" : "INPUT MUST BE Y OR N- TRY AGAIN";
    for (;;) {
      const std::string answer =
          INNER(program_, padded(prompt, kConfirmWidth), kMessageRow, kValueColumn);
      // Enter is not taken as yes here, and Q counts only with "INIT", in step with the prompt.
      if (answer == "Y" || answer == "N" || (init_ && answer == "Q")) return answer;
      console_.blankRow(kMessageRow);
      console_.printAt(kMessageRow, kValueColumn, message);
      console_.pauseOrKey(2);
    }
  }

  // The type and resume are sent in both forms; the units, resolution and limits only for A-B. The
  // labels printed are four characters wide, so "MEM " fully covers "LIST".
  void programReceiver() {
    SerialLink& link = program_.link;
    if (scan_.scanType == "MEM") {
      selectScanType(link, "MEM");
      console_.printAt(13, 13, "MEM ");
    } else if (scan_.scanType == "LIST") {
      selectScanType(link, "LIST");
      console_.printAt(13, 13, "LIST");
    } else if (scan_.scanType == "A-B") {
      selectScanType(link, "A-B");
      console_.printAt(13, 13, "A-B ");
    }
    if (scan_.scanResume == "SEEK") {
      selectScanResume(link, "SEEK");
      console_.printAt(14, 14, "SEEK");
    } else if (scan_.scanResume == "TIME") {
      selectScanResume(link, "TIME");
      console_.printAt(14, 14, "TIME");
    } else if (scan_.scanResume == "CARR") {
      selectScanResume(link, "CARR");
      console_.printAt(14, 14, "CARR");
    }
    if (scan_.scanType == "A-B") {
      // Here the form's units become the program's. They are set on the receiver before RESSET is
      // given the limits, which are in these units.
      program_.radio.units = units_;
      setUnits(link, units_, kSettingSettle);
      const std::string code = scanResolutionCode(scan_.resolutionLetter);
      // A letter without a code leaves the earlier resolution in force.
      if (!code.empty()) scan_.resolutionCode = code;
      CLRMETER(program_);
      console_.printAt(11, 14, std::string(4, ' '));
      console_.printAt(12, 20, std::string(13, ' '));
      console_.printAt(13, 21, std::string(7, ' '));
      console_.printAt(14, 21, std::string(7, ' '));
      std::string unitsLabel;
      RESSET(program_, scan_.resolutionCode, scan_.lowerLimit, scan_.upperLimit, units_,
             unitsLabel);
    }
    link.flushInput();
    if (init_) waitForOperator();
  }

  void waitForOperator() {
    console_.blankRow(21);
    console_.CLR22END();
    console_.printAt(22, 10, "      FOR PROPER SCAN OPERATION:");
    console_.printAt(23, 10, "          Rotate RF GAIN knob fully CLOCKWISE");
    console_.printAt(24, 10, "          Adjust SQUELCH knob to break at desired signal level");
    console_.printAt(26, 10, "          PRESS ANY KEY TO CONTINUE ");
    Clock& clock = program_.machine.clock;
    // Carried from one INNER2 call to the next, so the refresh timing runs on while the form waits
    // for a key.
    double lastRefresh = clock.elapsed();
    while (INNER2(program_, lastRefresh).empty()) clock.wait(kKeyWait);
  }

  Program& program_;
  Console& console_;
  ScanSettings& scan_;
  const bool init_;
  std::string units_;  // the form's own units until it is confirmed
};

}  // namespace

// Replaces limits out of range without converting them. Limits of 0.1 and 30 met with K become 100
// and 30000. The lower limit is settled first because the upper one is tested against it: an upper
// limit that is not clearly above it goes to the top of the range.
void correctScanLimits(ScanSettings& scan, const std::string& units) {
  if (units == "K") {
    if (scan.lowerLimit < 100) scan.lowerLimit = 100;
    if (scan.lowerLimit + 0.01f > scan.upperLimit || scan.upperLimit > 30000)
      scan.upperLimit = 30000;
  } else {
    if (scan.lowerLimit > 30 || scan.lowerLimit < 0.1f) scan.lowerLimit = 0.1f;
    if (scan.lowerLimit + 0.00001f > scan.upperLimit || scan.upperLimit > 30) scan.upperLimit = 30;
  }
}

void SCANDATA(Program& program, const std::string& entryKind, std::string& answer) {
  // Row 28 holds the confirmation as well as the form's messages; row 20 stays free.
  const NoticePlace notices(program.display, 20, 12);
  // The answer is "Y", or "Q" with "INIT"; "N" starts another pass inside run() and does not come
  // out.
  answer = ScanDataForm(program, entryKind).run();
}

}  // namespace talvor
