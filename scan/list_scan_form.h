// The form both list scans start with: delay, scan file, append file, sort, confirmation.
#pragma once

#include <string>

#include "state/program.h"

namespace talvor {

struct ListScanFormTexts {
  const char* title;
  const char* delayPrompt;
  const char* delayMessage;
  float leastDelay;
  float defaultDelay;  // what 0 (and so an empty first answer) becomes
  const char* scanFilePrompt;
  int changeMessageWait;  // seconds the refusal of a changed delay stays before asking again
};

struct ListScanAnswers {
  std::string delayText;  // as shown in the parentheses
  float delay = 0;
  std::string scanFile;    // upper-cased as typed; "" when none was given
  std::string appendFile;  // "" for none
  std::string sortAnswer;  // "Y" or "N"
};

// Asks the questions on rows 21 to 25. True when the operator confirmed; false when he gave
// no scan file or quit.
bool askListScanForm(Program& program, const ListScanFormTexts& texts, ListScanAnswers& answers);

// The run screen's parameter line on row 20.
void drawListScanLine(Program& program, const ListScanAnswers& answers);

// The change of the delay while a list scan runs ("C").
void changeListScanDelay(Program& program, const ListScanFormTexts& texts, const char* prompt,
                         ListScanAnswers& answers);

}  // namespace talvor
