// The prompt editors that keep the clock and the status display alive while the operator
// types.
#pragma once

#include <string>

#include "state/program.h"

namespace talvor {

// Cells of the line; keys typed beyond them are ignored.
inline constexpr int kLineCells = 50;

// Edits one line after `prompt` at (row, column) and returns it upper-cased when Enter is
// pressed. The editor overwrites and never inserts; Left, Right and Backspace move within the
// line. While `program.loop.pagingEnabled`, Home, PgUp, PgDn and End page the command summary.
std::string INNER(Program& program, const std::string& prompt, int row, int column);

// INNER at COMMAND>: Up and Down recall the commands entered before (kept in the data
// folder), the wheel over the status screen's frequency tunes by the step, and a click on a
// key legend of the command summary pages it.
std::string promptCommand(Program& program, const std::string& prompt, int row, int column);

// One pass of the periodic step, then the key waiting ("" when none), upper-cased.
// `lastRefresh` is the caller's time of the last periodic refresh.
std::string INNER2(Program& program, double& lastRefresh);

}  // namespace talvor
