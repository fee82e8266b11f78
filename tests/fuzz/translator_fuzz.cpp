// Typed command lines through the translator.
#include "core/translator.h"
#include "tests/fuzz/fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  talvor::fuzzing::FuzzProgram f;
  const std::string text = talvor::fuzzing::asText(data, size);
  f.program.radio.units = size % 2 ? "K" : "M";
  f.fake.type("WWV\r");  // for the commands that ask for a name
  talvor::MESSG(f.program, text);
  return 0;
}
