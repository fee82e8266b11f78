#include "radio/s_meter.h"

#include "radio/status_report.h"
#include "screen/numbers.h"
#include "screen/status_display.h"

namespace talvor {

namespace {
constexpr int kLastSUnitRow = 9;
}

SMeterLines sMeterReading(const SUnitTable& table, int raw) {
  const float value = static_cast<float>(raw);
  // Rows are counted from 1 as in the calibration file; row 0 is an empty label at 0.
  auto rawOf = [&](std::size_t row) { return row == 0 ? 0.0f : table[row - 1].raw; };
  auto labelOf = [&](std::size_t row) { return row == 0 ? std::string() : table[row - 1].label; };
  const std::size_t last = table.size();

  std::size_t i = 1;
  while (i < last && rawOf(i) < value) ++i;
  std::size_t row = i;
  if (rawOf(i) != value) {
    if (rawOf(last) < value) return {" 60+ dB", "over S9"};
    const float step = rawOf(i) - rawOf(i - 1);
    if (rawOf(i) - value > step / 2) row = i - 1;
  }
  if (row <= kLastSUnitRow) return {std::string(7, ' '), "     S" + labelOf(row)};
  return {"  " + labelOf(row) + " dB", "over S9"};
}

void SUNITS(Program& program, const std::string& reportText, const std::string& mode) {
  const int value = HEXDEC(reportText);
  program.report.lastRawSignal = value;
  const SMeterLines lines = sMeterReading(program.sUnits, value);
  Console& console = program.console;
  console.printAt(10, 2, lines.first);
  console.printAt(11, 2, lines.second);
  console.drawBox(2, 140, 68, 176, kFrameColour);
  if (mode == "RSSS") {
    console.moveCursor(21, 12);
    console.printText("RAW SIGNAL STRENGTH: " + numberToText(static_cast<float>(value)) + " ");
  }
}

void BLANKSUN(Program& program) {
  for (int row = 9; row <= 12; ++row) program.console.printAt(row, 1, std::string(9, ' '));
}

void CLRMETER(Program& program) {
  program.console.printAt(10, 2, std::string(7, ' '));
  program.console.printAt(11, 2, std::string(7, ' '));
}

void signalStrengthCommand(Program& program) {
  std::string command = program.loop.commandText;
  if (command.rfind("SIG", 0) == 0) command = "RSS";
  SerialLink& link = program.link;
  Console& console = program.console;
  link.sendCommand("RSS");
  link.SSLEEP(0.15);
  console.blankRow(22);
  if (!REFRESH(program)) return;
  SUNITS(program, program.report.window, command);
  if (command == "RSSS") {
    console.pauseOrKey(10);
    console.blankRow(21);
  }
}

}  // namespace talvor
