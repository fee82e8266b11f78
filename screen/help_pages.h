// The command summary panel of rows 23 to 28: nine pages of every command with its long and
// short form.
#pragma once

#include <cstddef>
#include <string_view>

#include "state/program.h"

namespace talvor {

inline constexpr int kHelpPages = 9;
inline constexpr int kHelpLinesPerPage = 6;
// Every line of every page has this length, so a page overwrites the one before completely.
inline constexpr std::size_t kHelpLineLength = 69;

// Line 1 to 6 of page 1 to 9 of the summary.
std::string_view helpPageLine(int page, int line);

// Draws the page at rows 23 to 28, column 7. Page 0 (nothing drawn yet) becomes 1 in the
// caller's variable; any other page outside 1 to 9 draws page 1.
void R8ACMDS(Program& program, int& page);

}  // namespace talvor
