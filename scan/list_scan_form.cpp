/*
 * Asks the operator for a list scan's delay, files and sort choice, and later draws or changes
 * them while the scan runs. The form goes down the rows and writes each answer straight into the
 * caller's ListScanAnswers, so when the confirmation is refused the next pass offers the earlier
 * answers in parentheses. It ends with false on an empty scan file name or Q. The drawing and the
 * delay change work on the same struct, so a delay changed during the scan shows the next time the
 * parameter line is drawn.
 */
#include "scan/list_scan_form.h"

#include "platform/files.h"
#include "scan/scan_waits.h"
#include "screen/line_editor.h"
#include "text/file_items.h"
#include "text/numbers.h"

namespace talvor {

namespace {

constexpr int kMessageRow = 26;
constexpr int kMessageColumn = 15;

class ListForm {
 public:
  ListForm(Program& program, const ListScanFormTexts& texts, ListScanAnswers& answers)
      : program_(program), console_(program.console), texts_(texts), a_(answers) {}

  bool run() {
    // The command typed stays on row 20 otherwise, beside the title.
    console_.blankRow(20);
    console_.printAt(20, 34, texts_.title);
    // delayText is not emptied here: a delay already in the caller's struct is offered as the
    // current one.
    a_.scanFile.clear();
    a_.appendFile.clear();
    a_.sortAnswer.clear();
    for (;;) {
      askDelay();
      if (!askScanFile()) return false;
      askAppendFile();
      askSort();
      const std::string answer = confirm();
      if (answer == "N") {
        console_.blankRow(25);
        continue;
      }
      if (answer == "Q") return false;
      console_.blankRow(21);
      console_.CLR22END();
      return true;
    }
  }

 private:
  // Returns the raw answer, empty for Enter; what Enter means is left to the question. The blanks
  // over columns 63 to 79 remove the tail of a longer earlier answer.
  std::string ask(int row, const std::string& shown, const std::string& prompt) {
    console_.printAt(row, 2, "(" + formatMask("\\          \\", shown) + ")");
    console_.printAt(row, 63, std::string(17, ' '));
    return INNER(program_, prompt, row, 16);
  }

  void message(const std::string& text, int seconds) {
    console_.printAt(kMessageRow, kMessageColumn, text);
    console_.pauseOrKey(seconds);
  }

  void askDelay() {
    for (;;) {
      const std::string answer = ask(21, a_.delayText, texts_.delayPrompt);
      if (!answer.empty()) a_.delayText = answer;
      float value = textToNumber(a_.delayText);
      if (value == 0) value = texts_.defaultDelay;
      if (value >= texts_.leastDelay) {
        a_.delay = value;
        return;
      }
      // Emptied so that Enter at the next try gives the default instead of the refused value. With
      // a least delay of 3, "2" is refused, and Enter then gives defaultDelay.
      a_.delayText.clear();
      message(texts_.delayMessage, 1);
    }
  }

  // A name that stands for no file with something in it.
  bool missing(const std::string& name) {
    FileStore& files = program_.machine.files;
    return FILEXIST(files, matchFileName(files, name)) == 0;
  }

  bool askScanFile() {
    for (;;) {
      const std::string answer = ask(22, a_.scanFile, texts_.scanFilePrompt);
      // Enter does not keep the name in parentheses, it leaves the form; after N the name has to
      // be typed again.
      if (answer.empty()) return false;
      a_.scanFile = answer;
      if (!missing(answer)) return true;
      message("FILE DOES NOT EXIST", 2);
      console_.blankRow(kMessageRow);
    }
  }

  void askAppendFile() {
    for (;;) {
      const std::string answer =
          ask(23, a_.appendFile, "FILE TO APPEND TO PRIMARY FILE (<ENTER> IF NONE):");
      // Stored before the check, so Enter also drops a name left from an earlier pass.
      a_.appendFile = answer;
      if (answer.empty() || !missing(answer)) return;
      message("FILE DOES NOT EXIST", 2);
      console_.blankRow(kMessageRow);
    }
  }

  void askSort() {
    for (;;) {
      const std::string answer =
          ask(24, a_.sortAnswer, "SORT BY FREQUENCY? (Y<es>, N<o>, <ENTER> FOR NO):");
      if (answer.empty() || answer == "N" || answer == "Y") {
        // Enter becomes "N" even when "Y" is shown, and callers can rely on one of the two
        // letters.
        a_.sortAnswer = answer.empty() ? "N" : answer;
        return;
      }
      message("INPUT Y OR N, <ENTER> FOR NO", 1);
    }
  }

  std::string confirm() {
    for (;;) {
      const std::string answer =
          INNER(program_, "IS THE ABOVE CORRECT? (Y<es>, N<o>, Q<uit>, <ENTER> FOR YES):", 25, 4);
      if (answer.empty()) return "Y";
      if (answer == "Y" || answer == "N" || answer == "Q") return answer;
      message("INPUT MUST BE Y, N, OR Q- TRY AGAIN", 2);
    }
  }

  Program& program_;
  Console& console_;
  const ListScanFormTexts& texts_;
  ListScanAnswers& a_;
};

// Cut at column 80: a long file name must not wrap onto the next row.
void printWithin(Console& console, int row, int column, const std::string& text) {
  console.printAt(row, column, text.substr(0, static_cast<std::size_t>(80 - column + 1)));
}

}  // namespace

bool askListScanForm(Program& program, const ListScanFormTexts& texts, ListScanAnswers& answers) {
  return ListForm(program, texts, answers).run();
}

// Later prints overwrite earlier ones: with an append file, the scan name keeps columns 14 to 25
// and the append name 37 to 48, 12 characters each.
void drawListScanLine(Program& program, const ListScanAnswers& a) {
  Console& console = program.console;
  printWithin(console, 20, 8, "SCAN: " + a.scanFile);
  if (!a.appendFile.empty()) printWithin(console, 20, 26, "   APPEND: " + a.appendFile);
  console.printAt(20, 49,
                  std::string(a.sortAnswer == "Y" ? "      SORT  " : "   NO SORT  ") +
                      formatMask("#######.#", a.delay) + " DELAY");
}

void changeListScanDelay(Program& program, const ListScanFormTexts& texts, const char* prompt,
                         ListScanAnswers& a) {
  Console& console = program.console;
  bool& scanDisplay = program.display.scanDisplay;
  const bool before = scanDisplay;
  scanDisplay = true;
  float value = 0;
  for (;;) {
    console.blankRow(20);
    console.blankRow(22);
    console.printAt(22, 12, "(" + formatMask("\\        \\", numberToText(a.delay)) + ")");
    value = textToNumber(INNER(program, prompt, 22, 24));
    if (value == 0) value = texts.defaultDelay;
    if (value >= texts.leastDelay) break;
    console.printAt(23, 15, texts.delayMessage);
    // With a wait of 0 the refusal still stays readable, because the loop blanks rows 20 and 22
    // but not 23.
    if (texts.changeMessageWait > 0) console.pauseOrKey(texts.changeMessageWait);
  }
  scanDisplay = before;
  a.delay = value;
  console.printAt(22, 12, "(" + formatMask("\\        \\", numberToText(a.delay)) + ")");
  console.pauseOrKey(1);
  console.blankRow(22);
  console.blankRow(23);
}

}  // namespace talvor
