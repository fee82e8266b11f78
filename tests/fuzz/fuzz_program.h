// What the fuzz targets share: a program on the unit tests' fake machine, with its files in
// memory, and a folder of its own for the runner's scripts.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <map>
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
  // `files` are there for the program to read from the start.
  explicit FuzzProgram(std::map<std::string, std::string> files = {})
      : machineView(fake.machine()), program(machineView) {
    fake.files.files = std::move(files);
    loadStatusDecodeTable(program.decodeTable);
    loadSUnitTable(program.machine.files, program.sUnits);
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

}  // namespace talvor::fuzzing
