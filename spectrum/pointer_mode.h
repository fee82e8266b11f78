// The resting state of the spectrum display: the pointer tunes the receiver with the arrow,
// Home and End keys and follows its knob; keys start scans, the form and receiver commands.
#pragma once

#include "spectrum/spectrum_state.h"
#include "state/program.h"

namespace talvor {

// What the visit does after the pointer mode.
enum class SpectrumStep { Form, Series, PointerMode, Leave };

// The key help on rows 26 to 28.
void SPCCMDS(Console& console);

// Enters the pointer mode and runs it until a key asks for a scan series (its set-up done),
// the form, or the end of the visit.
SpectrumStep pointerMode(Program& program, SpectrumState& state);

}  // namespace talvor
