#include "radio/s_meter.h"

namespace talvor {

namespace {
constexpr int kLastSUnitRow = 9;
// The meter's text stands in columns 2 to 8, inside its frame; a longer line would cross the
// frame, run into the status fields beside it and wrap onto the rows below.
constexpr std::size_t kMeterWidth = 7;

SMeterLines fitted(SMeterLines lines) {
  if (lines.first.size() > kMeterWidth) lines.first.resize(kMeterWidth);
  if (lines.second.size() > kMeterWidth) lines.second.resize(kMeterWidth);
  return lines;
}
}  // namespace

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
  if (row <= kLastSUnitRow) return fitted({std::string(7, ' '), "     S" + labelOf(row)});
  return fitted({"  " + labelOf(row) + " dB", "over S9"});
}

float signalLevel(const SUnitTable& table, int raw) {
  constexpr int kLevels = 15;
  auto rawOf = [&](int row) {
    return row == 0 ? 0.0f : table[static_cast<std::size_t>(row - 1)].raw;
  };
  int i = 1;
  while (i < kLevels && rawOf(i) < static_cast<float>(raw)) ++i;
  const float value = rawOf(i);
  if (i == kLevels || value == static_cast<float>(raw)) return static_cast<float>(i);
  const float below = rawOf(i - 1);
  return static_cast<float>(i - 1) + (static_cast<float>(raw) - below) / (value - below);
}

}  // namespace talvor
