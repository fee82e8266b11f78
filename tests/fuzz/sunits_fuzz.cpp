// SUNITS.R8A, read into the calibration table and used for readings.
#include <cstdio>

#include "tests/fuzz/fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  talvor::fuzzing::FuzzProgram f({{"SUNITS.R8A", talvor::fuzzing::asText(data, size)}});
  for (int raw : {0, 43, 107, 255}) {
    char report[40];
    std::snprintf(report, sizeof report, "*000 00000  14.23456 MHz NAME    %02X", raw);
    talvor::SUNITS(f.program, report, "RSSS");
  }
  return 0;
}
