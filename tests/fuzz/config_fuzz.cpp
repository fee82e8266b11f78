// TALVOR.CFG, read and shown in the options summary.
#include "core/startup.h"
#include "tests/fuzz/fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The file is then written under its bare name, so the working folder must already be the
  // scratch one when that happens.
  talvor::fuzzing::enterScratchFolder();
  talvor::fuzzing::writeScratchFile("TALVOR.CFG", talvor::fuzzing::asText(data, size));
  talvor::fuzzing::FuzzProgram f;
  talvor::readConfiguration(f.program.options);
  talvor::showOptionsSummary(f.program);
  return 0;
}
