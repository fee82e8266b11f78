// The receiver's sample lines during a sweep as they arrive on the line: split by the sample
// reader, the step measured from two of them, and the chunk plotted and put in the sweep
// record; a chunk's last frequency is where the next one starts.
#include "scan/scan_routines.h"
#include "spectrum/plot.h"
#include "spectrum/sweep.h"
#include "spectrum/sweep_record.h"
#include "tests/fuzz/fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvor;
  fuzzing::FuzzProgram f;
  Program& program = f.program;
  // The form allows only limits within the receiver's range, lower below upper.
  const bool kilohertz = size % 2 == 0;
  program.radio.units = kilohertz ? "K" : "M";
  program.scan.lowerLimit = kilohertz ? 7000 : 7.0f;
  program.scan.upperLimit = kilohertz ? 7300 : 7.3f;

  SpectrumState state;
  state.traceColour = kFirstTraceColour;
  SampleLines reader;
  bool firstChunk = true;
  for (std::size_t i = 0; i < size; ++i) {
    reader.take(data[i], state.samples);
    if (state.samples.size() < 8 && i + 1 < size) continue;
    if (state.samples.size() >= 4) {
      int index = 0;
      float step = 0;
      classifyStep(program.radio.units,
                   sampleFrequency(state.samples[3]) - sampleFrequency(state.samples[2]), index,
                   step);
    }
    // A chunk that ends short of the upper limit goes on from its last line's frequency.
    if (!state.samples.empty())
      FRQABOUT(program, state.samples.back().substr(0, 9), program.radio.units, state.unitsLabel, 0,
               0, 0);
    plotChunk(program, state, static_cast<int>(state.samples.size()), firstChunk);
    firstChunk = false;
    state.samples.clear();
  }
  sweepRows(state, program.radio.units, "2000-01-01T00:00:00Z");
  return 0;
}
