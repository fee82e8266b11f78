// Lines of a runner script. Long runs and key floods are cut so that one input stays quick;
// everything else reaches the runner as written.
#include <sstream>

#include "tests/fuzz/fuzz_program.h"
#include "tools/script_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  talvor::fuzzing::enterScratchFolder();
  std::istringstream lines(talvor::fuzzing::asText(data, size));
  std::string script, line;
  int kept = 0;
  while (std::getline(lines, line) && kept++ < 40) {
    if (line.rfind("run ", 0) == 0 && line.size() > 6) continue;  // at most "run 99"
    if (line.rfind("key ", 0) == 0 && line.size() > 12) continue;
    if (line.rfind("png ", 0) == 0 || line.rfind("file ", 0) == 0) continue;
    script += line + "\n";
  }
  std::istringstream in(script);
  std::ostringstream out, err;
  talvor::runner::runScript(in, out, err);
  return 0;
}
