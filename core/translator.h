// The translator: the program's long forms and the receiver's own short codes become the one
// code that goes to the receiver.
#pragma once

#include <string>

#include "state/program.h"

namespace talvor {

// What the rules make of a command before any dialogue with the operator.
struct Translation {
  enum class Kind {
    Code,            // `code` is the receiver code, "" when the command is not a plain control
    AskName,         // NAME CH / NC: the code is "NC" + a name asked for
    SetRefreshRate,  // REFRESH / RRATE: the rate is set, no code
  };
  Kind kind = Kind::Code;
  std::string code;
};

// The rules in their fixed order, first match wins; `units` is the receiver's FrequencyUnits
// for the tuning command.
Translation translateCommand(const std::string& commandText, const std::string& units);

// The receiver code for the command ("" when it is not a plain control); asks for the name of
// NAME CH and sets the refresh rate of REFRESH and RRATE on the way.
std::string MESSG(Program& program, const std::string& commandText);

}  // namespace talvor
