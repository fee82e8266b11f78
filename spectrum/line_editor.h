// The line editor of the spectrum's prompts: it keeps the status lines fresh while the
// operator types and, at the command prompt, pages the alternate command list.
#pragma once

#include <string>

#include "spectrum/spectrum_state.h"
#include "state/program.h"

namespace talvor {

inline constexpr int kSpectrumLineSlots = 50;

// One line after `prompt` at (row, column), upper-cased when Enter is pressed. With
// `pageKeys` 1, PgUp and PgDn turn `page` (1 to 3) and draw that page of the command list.
std::string INNSPC(Program& program, SpectrumState& state, int pageKeys, int& page,
                   const std::string& prompt, int row, int column);

}  // namespace talvor
