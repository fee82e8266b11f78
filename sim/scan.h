// The receiver's own scans: what is scanned, how it resumes after a stop, and where it is.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "sim/frequency.h"

namespace sim {

enum class ScanType { Memory, List, Range };
enum class ScanResume { Seek, Time, Carrier };
enum class ScanPhase { Idle, Running, HoldTime, HoldCarrier };
enum class RangeStep { Fine, Medium, Coarse };

constexpr double kScanStepPeriod = 1.0 / 20;   // 20 steps a second
constexpr std::int64_t kTimeHoldSteps = 100;   // TIME resumes after 5 s
constexpr std::int64_t kCarrierGapSteps = 40;  // CARR resumes 2 s after the signal drops

struct ScanState {
  ScanType type = ScanType::Memory;
  ScanResume resume = ScanResume::Seek;
  ScanPhase phase = ScanPhase::Idle;
  ScanType running = ScanType::Memory;  // the type of the scan in progress
  int direction = 1;

  Freq limitA = kMinFreq;
  Freq limitB = kMaxFreq;
  RangeStep rangeStep = RangeStep::Medium;

  std::vector<int> list;    // the scan list's channels, as read when the scan starts
  std::size_t listPos = 0;  // the list entry being worked from
  bool listUsed = false;    // listPos means something

  // Steps fall on a grid of 20 a second from gridStart; `tick` is the next one due.
  double gridStart = 0;
  std::int64_t tick = 0;
  bool tickDue = false;
  std::int64_t belowSince = -1;  // CARR: the step at which the signal was first below

  bool active() const { return phase != ScanPhase::Idle; }
  bool scanning() const { return phase == ScanPhase::Running; }
  double tickTime(std::int64_t k) const {
    return gridStart + static_cast<double>(k) * kScanStepPeriod;
  }
  double nextTick() const {
    return tickDue ? tickTime(tick) : std::numeric_limits<double>::infinity();
  }
};

// The next frequency of a range scan from `f` in `direction`, wrapping between the limits.
// Coarse steps are the broadcast step between 540 and 1800 kHz and 5 kHz elsewhere.
Freq nextRangeFreq(Freq f, int direction, RangeStep step, Freq broadcastStep, Freq limitA,
                   Freq limitB);

}  // namespace sim
