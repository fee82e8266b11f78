/*
 * Measures the receiver's scan step, then sweeps the band between the two limits in chunks and
 * hands each chunk to the plot. resolutionCheck needs to run first: its SCINC measurement leaves
 * the resolution index and the broadcast step in SpectrumState, and INCRMENT works out from them
 * how many sample lines a chunk waits for. scanSeries sets the limits, prepares the screen and
 * runs sweepBand for each sweep, recording those that complete. Measurement and sweep both gather
 * lines through collectLines and SampleLines, and both stop the receiver's scan before they use
 * what came in.
 */
#include "spectrum/sweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "radio/controls.h"
#include "radio/receiver_commands.h"
#include "scan/scan_routines.h"
#include "spectrum/grid.h"
#include "spectrum/plot.h"
#include "spectrum/status_lines.h"
#include "spectrum/sweep_record.h"
#include "text/numbers.h"

namespace talvor {

namespace {

constexpr double kMeasureWindow = 1.0;
// Infinity passes through the min and the comparisons in collectLines, so a caller without a
// deadline or a silence limit needs no special case. One of the two must stay finite, or silence
// would never end the wait.
constexpr double kNever = std::numeric_limits<double>::infinity();

enum class Collected { Full, Escape, Silent, Deadline };

bool isEscape(const std::string& key) {
  return keys::isPlain(key, keys::kEsc);
}

// Collects sample lines until `wanted` are in `lines`, `deadline` (elapsed time) has come,
// `silence` seconds pass without a new line, or, with `escapeStops`, Esc is pressed; other
// keys pressed meanwhile are thrown away.
Collected collectLines(Program& program, std::vector<std::string>& lines, std::size_t wanted,
                       double deadline, double silence, bool escapeStops) {
  SerialLink& link = program.link;
  Clock& clock = program.machine.clock;
  Console& console = program.console;
  SampleLines reader;
  double lastLine = clock.elapsed();
  bool gone = false;
  while (lines.size() < wanted) {
    // A device that went is looked for once a second, as at the prompt; one that came back
    // has a receiver woken afresh, whose scan and samples are gone.
    link.keepTrying();
    // The scan went with the device, so Silent is returned at once instead of after the full
    // silence limit.
    if (gone && !link.disconnected()) return Collected::Silent;
    gone = link.disconnected();
    // Reading stops at the wanted line and leaves later bytes in the link; both callers flush the
    // input before they start a scan. Waiting bytes are taken before the time checks below, so a
    // line that has already arrived still counts at the deadline.
    while (lines.size() < wanted && link.dataWaiting()) {
      if (reader.take(link.readByte(), lines)) lastLine = clock.elapsed();
    }
    if (lines.size() >= wanted) break;
    if (escapeStops) {
      for (std::string key = console.pollKey(); !key.empty(); key = console.pollKey())
        if (isEscape(key)) return Collected::Escape;
    }
    const double now = clock.elapsed();
    if (now >= deadline) return Collected::Deadline;
    if (now >= lastLine + silence) return Collected::Silent;
    double until = std::min(deadline, lastLine + silence);
    // While the device is gone, the wait ends in time for the next connection attempt.
    if (gone) until = std::min(until, link.nextAttemptAt());
    // At least a microsecond, so that rounding never leaves a wait of nothing.
    clock.wait(std::max(until - now, 1e-6));
  }
  return Collected::Full;
}

void tuneQuietly(Program& program, SpectrumState& state, const std::string& text) {
  FRQABOUT(program, text, program.radio.units, state.unitsLabel, 0, 0, 0);
}

// Tunes to `frequency`, waits, sends `limitCommand` ("SA" or "SB") and waits.
void setLimit(Program& program, SpectrumState& state, const std::string& text,
              const std::string& limitCommand) {
  // The limit command is given no frequency of its own, so the tuning must come first and have its
  // settling time.
  tuneQuietly(program, state, text);
  program.link.SSLEEP(kQuerySettle);
  setScanLimit(program.link, limitCommand);
}

// The form's resolution index: 0 medium, 1 coarse, 2 fine.
std::string resolutionCommand(int index) {
  return scanResolutionCode(index == 2 ? "F" : index == 1 ? "C" : "M");
}

void prepareScreen(Program& program, SpectrumState& state) {
  Console& console = program.console;
  // With scansWanted 0 there is a single sweep and no series. scanSeries has already raised
  // scanCounter, so the first sweep of a series is seen here as 1.
  const bool firstOfSeries = state.scansWanted > 0 && state.scanCounter == 1;
  if (state.lastCommand != "O" && state.lastCommand != "M") {
    if (state.scansWanted == 0) {
      if (state.lastCommand == "D") {
        console.CLR22END();
        if (state.keepPlot) DELCOL(state.traceColour);
      }
      if (!state.gridDrawn)
        VERTLINS(program, program.scan.upperLimit, program.scan.lowerLimit, program.radio.units,
                 state.unitsLabel);
      writeSlewLabels(console);
      PRNTSLST(program, state);
      REFSPC(program, state, 0);
    } else if (firstOfSeries && state.keepPlot) {
      DELCOL(state.traceColour);
    }
  }
  if (state.scansWanted == 0 || firstOfSeries) HORZLINS(console);
  console.printAt(22, 1, "   ");
  console.printAt(22, 12, "         SCAN");
  console.printAt(23, 1, std::string(10, ' '));
  console.printAt(23, 13, std::string(7, ' '));
  console.printAt(24, 1, std::string(10, ' '));
  if (!state.keyHelp) console.CLR2628();
  // A single sweep has scansWanted 0; raising both numbers to at least 1 makes the line read "1 OF
  // 1" instead of "1 OF 0".
  console.printAt(26, 1,
                  "         <ESC> TO STOP SCAN " +
                      numberToText(static_cast<float>(std::max(state.scanCounter, 1))) + " OF " +
                      numberToText(static_cast<float>(std::max(state.scansWanted, 1))));
}

enum class SweepEnd { Complete, Stopped, NoData };

// The chunk loop of one scan.
SweepEnd sweepBand(Program& program, SpectrumState& state) {
  SerialLink& link = program.link;
  const std::string& units = program.radio.units;
  const float upper = program.scan.upperLimit;
  bool firstChunk = true;
  for (;;) {
    // One key between chunks; a key typed while the limits are set waits for this.
    if (isEscape(program.console.pollKey())) return SweepEnd::Stopped;
    // Old samples and unread bytes go before the scan starts, so that the chunk is counted and
    // plotted from its own lines.
    state.samples.clear();
    link.flushInput();
    startScan(link);
    const Collected collected =
        collectLines(program, state.samples, static_cast<std::size_t>(state.pointCount), kNever,
                     kSampleSilenceLimit, true);
    // The scan is stopped before the result is looked at, so the Esc and no-data returns below do
    // not leave it running.
    stopScan(link);
    if (collected == Collected::Escape) return SweepEnd::Stopped;
    if (collected != Collected::Full) return SweepEnd::NoData;
    link.DEEPSLP(kQuerySettle);

    float highest = -1;
    const int highestLine = highestSampleLine(program, state, highest);
    // The sweep is complete when the highest sample is within one step of the upper limit. With
    // upper 1700 and a step of 10, a highest sample of 1690 leaves 0 and ends it; 1680 leaves 10,
    // so another chunk follows.
    const bool complete = upper - highest - state.pointStep < 0.00002f;
    if (!complete) {
      // The next chunk starts on the highest sample itself, whose frequency is the first 9
      // characters of its line; highestLine counts from 1. state.start moves along, so that
      // INCRMENT below sizes only the rest of the band.
      setLimit(program, state,
               state.samples[static_cast<std::size_t>(highestLine - 1)].substr(0, 9), "SA");
      state.start = highest;
    }
    setLimit(program, state, numberToText(upper), "SB");
    plotChunk(program, state, highestLine, firstChunk);
    if (complete) return SweepEnd::Complete;
    firstChunk = false;
    INCRMENT(state.resolutionIndex, units, upper, state.start, state.pointStep, state.broadcastStep,
             state.pointCount);
  }
}

}  // namespace

bool SampleLines::take(int byte, std::vector<std::string>& lines) {
  // A line feed ends the line. An empty line adds nothing and returns false, so it does not
  // restart the silence count in collectLines.
  if (byte == 10) {
    const bool any = !partial_.empty();
    if (any) lines.push_back(partial_);
    partial_.clear();
    return any;
  }
  // Codes from 71 ("G") up are dropped, which keeps digits, the decimal point and the hexadecimal
  // letters A to F.
  if (byte == 13 || byte == '*' || byte >= 71) return false;
  partial_ += static_cast<char>(byte);
  // No sample line is this long: a line that never ends is not one.
  if (partial_.size() > 64) partial_.erase(0, partial_.size() - 64);
  return false;
}

bool classifyStep(const std::string& units, float difference, int& resolutionIndex, float& step) {
  struct Row {
    float step;
    int index;
  };
  static constexpr Row kKilohertz[] = {{10, 1}, {9, 1}, {5, 1}, {1, 0}, {0.1f, 2}};
  static constexpr Row kMegahertz[] = {
      {0.01f, 1}, {0.009f, 1}, {0.005f, 1}, {0.001f, 0}, {0.0001f, 2}};
  const bool kilohertz = units == "K";
  // The tolerance is far smaller than the gap between neighbouring steps, so at most one row
  // matches. In kHz, 9.99 is taken as 10, while 9.5 matches nothing and leaves the index and step
  // untouched.
  const float tolerance = kilohertz ? 0.02f : 0.00002f;
  for (const Row& row : kilohertz ? kKilohertz : kMegahertz) {
    if (std::fabs(difference - row.step) <= tolerance) {
      resolutionIndex = row.index;
      step = row.step;
      return true;
    }
  }
  return false;
}

void SCINC(Program& program, SpectrumState& state) {
  SerialLink& link = program.link;
  Clock& clock = program.machine.clock;
  const bool kilohertz = program.radio.units == "K";
  // Both limits lie in the 540 to 1800 kHz range where INCRMENT applies the broadcast step, so a
  // coarse result measured here is that step.
  setLimit(program, state, kilohertz ? "560." : ".560", "SA");
  setLimit(program, state, kilohertz ? "1800." : "1.800", "SB");
  const double begun = clock.elapsed();
  SETSCAN(program);
  link.flushInput();
  link.DEEPSLP(kQuerySettle);
  startScanStepUp(link);
  std::vector<std::string> lines;
  collectLines(program, lines, 4, begun + kMeasureWindow, kNever, false);
  stopScan(link);
  link.DEEPSLP(kQuerySettle);
  // The frequency is the first 9 characters: the level's hexadecimal digits after it would
  // join its decimals, and an "E" would read as an exponent.
  const float third = lines.size() >= 3 ? sampleFrequency(lines[2]) : 0;
  const float fourth = lines.size() >= 4 ? sampleFrequency(lines[3]) : 0;
  int index = 0;
  float step = 0;
  // Lines at 580 and 590 kHz differ by 10, which gives index 1 and step 10. With fewer than four
  // lines or an unknown difference, the state keeps its earlier values.
  if (lines.size() >= 4 && classifyStep(program.radio.units, fourth - third, index, step)) {
    state.resolutionIndex = index;
    state.step = step;
    if (index == 1) state.broadcastStep = step;
  }
}

void INCRMENT(int resolutionIndex, const std::string& units, float upper, float start,
              float& pointStep, float broadcastStep, int& pointCount) {
  const float perUnit = units == "M" ? 1000.0f : 1.0f;  // kHz in one unit
  const float spanKhz = (upper - start) * perUnit;
  float n = 0;
  if (resolutionIndex == 0) {
    n = spanKhz;
    pointStep = 1.0f / perUnit;
  } else if (resolutionIndex == 2) {
    n = spanKhz * 10;
    pointStep = 0.1f / perUnit;
  } else {
    // Until the receiver has shown its broadcast step, take the usual 10 kHz.
    const float broadcastKhz = broadcastStep > 0 ? broadcastStep * perUnit : 10.0f;
    const float from = start * perUnit;
    const float to = upper * perUnit;
    // The overlap of the span with one range, 0 when they do not meet. From 500 to 600 kHz with a
    // 10 kHz broadcast step, the sum below is 40/5 + 60/10 + 0 = 14 steps.
    const auto part = [&](float low, float high) {
      return std::max(0.0f, std::min(to, high) - std::max(from, low));
    };
    constexpr float kBandLow = 540, kBandHigh = 1800, kCoarse = 5;
    const float huge = std::numeric_limits<float>::max();
    n = part(-huge, kBandLow) / kCoarse + part(kBandLow, kBandHigh) / broadcastKhz +
        part(kBandHigh, huge) / kCoarse;
    pointStep = to >= kBandLow && to < kBandHigh ? broadcastKhz / perUnit : kCoarse / perUnit;
  }
  // Rounds the steps to the nearest whole number and adds 2: 14 steps give 16 points and 300 give
  // 302. A longer span is cut to 300 points, and sweepBand covers the rest in further chunks.
  pointCount = n > 300 ? 300 : static_cast<int>(std::floor(n + 2.5f));
}

bool resolutionCheck(Program& program, SpectrumState& state) {
  SerialLink& link = program.link;
  for (int attempt = 1; attempt <= kResolutionAttempts; ++attempt) {
    requestScanFrequency(link);
    SCINC(program, state);
    if (state.step == 0) continue;
    // The new resolution is not taken for granted: the next attempt measures again. Once
    // `corrected` is set, a differing index is accepted as it is.
    if (!state.corrected && state.resolutionIndex != state.wantedIndex) {
      link.flushInput();
      startScan(link);
      setScanResolution(link, resolutionCommand(state.wantedIndex), kQuerySettle, kQuerySettle);
      continue;
    }
    state.corrected = true;
    return true;
  }
  // A receiver that keeps a step of its own is swept at that step.
  if (state.step != 0) {
    state.corrected = true;
    return true;
  }
  waitForEscape(program, kNoScanDataMessage);
  return false;
}

void scanSeries(Program& program, SpectrumState& state) {
  SerialLink& link = program.link;
  bool swept = false;
  for (;;) {
    ++state.scanCounter;
    noteSweepStart(program, state);
    // Both limits are set afresh for each sweep, because SCINC leaves its own and the chunks of an
    // earlier sweep move the lower one up.
    setLimit(program, state, numberToText(program.scan.lowerLimit), "SA");
    setLimit(program, state, numberToText(program.scan.upperLimit), "SB");
    state.start = program.scan.lowerLimit;
    INCRMENT(state.resolutionIndex, program.radio.units, program.scan.upperLimit, state.start,
             state.pointStep, state.broadcastStep, state.pointCount);
    requestLevelStream(link);
    link.SSLEEP(kQuerySettle);
    prepareScreen(program, state);
    state.lastPoint = PlotPoint{};
    const SweepEnd end = sweepBand(program, state);
    if (end == SweepEnd::NoData) waitForEscape(program, kNoScanDataMessage);
    // Esc and missing data leave before recordSweep, so a partial sweep is not recorded; sweeps
    // finished earlier in the series still get their picture through `swept`. scansWanted and
    // scanCounter keep their values on this path.
    if (end != SweepEnd::Complete) break;
    state.pointerDrawn = false;
    swept = true;
    recordSweep(program, state);
    // With scansWanted 3 and command "N" or "M", the loop goes on after sweeps 1 and 2 and ends
    // after 3. Under another command it ends after one sweep.
    if (state.scansWanted > state.scanCounter &&
        (state.lastCommand == "N" || state.lastCommand == "M")) {
      DELCOL(state.traceColour);
      continue;
    }
    state.scansWanted = 0;
    state.scanCounter = 0;
    break;
  }
  if (swept) recordScreen(program);
}

}  // namespace talvor
