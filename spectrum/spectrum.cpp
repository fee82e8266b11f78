/*
 * Runs a visit to the spectrum display as a loop over steps, each choosing the next until Leave. A
 * confirmed form leads to a scan series, a series to the pointer mode, and the pointer mode picks
 * what follows. One SpectrumState, local to SPECTRUM, carries the settings and marks between the
 * steps.
 */
#include "spectrum/spectrum.h"

#include "display/link_notices.h"
#include "radio/receiver_commands.h"
#include "record/recorder.h"
#include "screen/status_display.h"
#include "spectrum/form.h"
#include "spectrum/plot.h"
#include "spectrum/pointer_mode.h"
#include "spectrum/spectrum_state.h"
#include "spectrum/sweep.h"

namespace talvor {

namespace {

void showInstructions(Console& console) {
  console.printAt(9, 10, "         TALVOR Receiver Controller version 1.4");
  console.printAt(10, 10, "                    SPECTRUM DISPLAY");
  console.printAt(14, 10, "         FOR PROPER OPERATION:");
  console.printAt(15, 10, "          Rotate RF GAIN knob fully CLOCKWISE");
  console.printAt(16, 10, "          Rotate SQUELCH knob fully COUNTERCLOCKWISE");
}

// A letter other than F or C, M included, counts as medium.
int wantedIndex(const std::string& letter) {
  if (letter == "F") return 2;
  if (letter == "C") return 1;
  return 0;
}

// The form and what follows a confirmed one.
SpectrumStep formStep(Program& program, SpectrumState& state) {
  state.scansWanted = 0;
  state.scanCounter = 0;
  if (SPCDATA(program, state) == "Q")
    return !state.setUp ? SpectrumStep::Leave : SpectrumStep::PointerMode;
  state.setUp = true;
  // An overlay keeps the trace colour and pointer of the plot beneath it; otherwise the trace
  // starts at colour 10 and the pointer at the lower limit.
  if (!state.keepPlot) {
    state.traceColour = kFirstTraceColour;
    state.pointerFrequency = program.scan.lowerLimit;
  }
  state.wantedIndex = wantedIndex(program.scan.resolutionLetter);
  // The form may have changed the band or the resolution, so the measured step no longer counts.
  state.step = 0;
  state.corrected = false;
  return SpectrumStep::Series;
}

}  // namespace

void SPECTRUM(Program& program) {
  const ReceiverScanningMark scanning(program.loop.receiverScanning);
  const NoticePlace notices(program.display, 28, 12);
  // The plot reaches row 1; row 30 stays blank under the keys and the command summary.
  const RecordMarkPlace mark(program.recording, 30, 78);
  SpectrumState state;
  showInstructions(program.console);
  SpectrumStep step = formStep(program, state);
  for (;;) {
    switch (step) {
      case SpectrumStep::Form:
        step = formStep(program, state);
        break;
      case SpectrumStep::Series:
        // A failed check skips the series, but the visit still goes on in the pointer mode.
        if (resolutionCheck(program, state)) scanSeries(program, state);
        step = SpectrumStep::PointerMode;
        break;
      case SpectrumStep::PointerMode:
        step = pointerMode(program, state);
        break;
      case SpectrumStep::Leave:
        // The status screen's refresh follows: no sweep may still be running.
        stopScan(program.link);
        return;
    }
  }
}

// The visit draws over the whole screen, so the status screen is redrawn only after SPECTRUM has
// returned, with the sweep stopped.
void spectrumCommand(Program& program) {
  program.console.clearScreen();
  reportChanges(program.link);
  program.link.DEEPSLP(kQuerySettle);
  SPECTRUM(program);
  redrawStatusScreen(program);
  program.loop.helpRedraw = true;
}

}  // namespace talvor
