// What the fuzz targets share: a program on the unit tests' fake machine, in a folder of its
// own so that targets that read files read only theirs.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "radio/s_unit_table.h"
#include "radio/status_decode_table.h"
#include "screen/s_meter_display.h"
#include "screen/status_refresh.h"
#include "state/program.h"
#include "tests/support/fake_machine.h"

namespace talvor::fuzzing {

struct FuzzProgram {
  FuzzProgram() : machineView(fake.machine()), program(machineView) {
    loadStatusDecodeTable(program.decodeTable);
    loadSUnitTable(program.sUnits);
  }
  testing::FakeMachine fake;
  Machine machineView;
  Program program;
};

inline std::string asText(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Moves into a fresh temporary folder once per run.
inline void enterScratchFolder() {
  static bool done = false;
  if (done) return;
  char pattern[] = "/tmp/talvor-fuzz-XXXXXX";
  if (mkdtemp(pattern) && chdir(pattern) == 0) done = true;
}

inline void writeScratchFile(const std::string& name, const std::string& contents) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << contents;
}

}  // namespace talvor::fuzzing
