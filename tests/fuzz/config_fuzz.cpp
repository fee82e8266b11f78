// TALVOR.CFG, read and shown in the options summary.
#include "core/startup.h"
#include "tests/fuzz/fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  talvor::fuzzing::FuzzProgram f({{"TALVOR.CFG", talvor::fuzzing::asText(data, size)}});
  talvor::readConfiguration(f.program.machine.files, f.program.options);
  talvor::showOptionsSummary(f.program);
  return 0;
}
