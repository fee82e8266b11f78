// The receiver's answers as they arrive on the line, through the report decoder and the
// S-meter.
#include "tests/fuzz/fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  talvor::fuzzing::FuzzProgram f;
  f.fake.incoming = talvor::fuzzing::asText(data, size);
  for (int i = 0; i < 3; ++i) talvor::REPRT(f.program);
  talvor::SUNITS(f.program, f.program.report.window, "RSSS");
  return 0;
}
