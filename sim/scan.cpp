// The receiver's own scans: stepping 20 times a second, stopping on a signal that reaches the
// squelch, resuming by the chosen rule, and what it sends meanwhile.
#include "sim/scan.h"

#include <algorithm>
#include <cmath>

#include "sim/emulator.h"
#include "sim/scan_list.h"
#include "sim/status_report.h"

namespace sim {

namespace {

constexpr Freq kBroadcastLow = 540 * kPerKhz;
constexpr Freq kBroadcastHigh = 1800 * kPerKhz;
constexpr Freq kCoarseStep = 5 * kPerKhz;

// Fine is 100 Hz and Medium 1 kHz. Coarse depends on the direction at the band edges: with a 10
// kHz broadcast step, 540 kHz goes up to 550 but down to 535.
Freq stepSize(Freq f, int direction, RangeStep step, Freq broadcastStep) {
  switch (step) {
    case RangeStep::Fine:
      return kPerKhz / 10;
    case RangeStep::Medium:
      return kPerKhz;
    case RangeStep::Coarse:
      break;
  }
  // The step of the stretch about to be crossed, so that the band edges stay on the grid.
  const bool inBand = direction > 0 ? f >= kBroadcastLow && f < kBroadcastHigh
                                    : f > kBroadcastLow && f <= kBroadcastHigh;
  return inBand ? broadcastStep : kCoarseStep;
}

}  // namespace

Freq nextRangeFreq(Freq f, int direction, RangeStep step, Freq broadcastStep, Freq limitA,
                   Freq limitB) {
  // The limits may come in either order.
  const Freq low = std::min(limitA, limitB);
  const Freq high = std::max(limitA, limitB);
  const Freq next = f + direction * stepSize(f, direction, step, broadcastStep);
  // Wrapping lands on the opposite limit and carries no remainder: between 1000 and 1004.5 kHz in
  // 1 kHz steps, 1004 is followed by 1000.
  if (next > high || next < low) return direction > 0 ? low : high;
  return next;
}

// Starts a scan of the chosen type, or resumes one that is holding. The first place is taken at
// once as tick 0 and the next one follows 50 ms later.
void Emulator::startScan(double t) {
  if (scan_.active()) {
    // Already on: a resume, at once if it is holding on a signal.
    if (scan_.scanning()) {
      scanReport(t);
    } else {
      resumeScan(t);
    }
    return;
  }
  scan_.running = scan_.type;
  scan_.direction = 1;
  if (scan_.running == ScanType::List) {
    scan_.list = scanListChannels(scanList_, memories_.count());
    // The phase is still Idle here, so an empty list is answered without a scan ever having begun.
    if (scan_.list.empty()) {
      answer("Error", t);
      return;
    }
  }
  scan_.phase = ScanPhase::Running;
  scan_.gridStart = t;
  scan_.tick = 0;
  scan_.tickDue = true;
  if (!scanPosition(true)) {
    // Nothing to scan: it starts and stops at once.
    haltScan();
    scanReport(t);
    return;
  }
  if (radio_.output == OutputMode::Samples) {
    answer(sampleFrequency(radio_.freq(), radio_.settings.mhz) + " " + hexByte(signalNow(t)), t);
  } else {
    scanReport(t);
    // holdOrStop() counts from tick 0 here, so the early return must skip the assignment of tick 1
    // below.
    if (band_.open(radio_.freq(), t)) {
      holdOrStop(t);
      return;
    }
  }
  scan_.tick = 1;
}

// Clearing tickDue makes nextTick() infinite, which takes the scan out of advance() and
// nextEvent().
bool Emulator::haltScan() {
  const bool wasActive = scan_.active();
  scan_.phase = ScanPhase::Idle;
  scan_.tickDue = false;
  return wasActive;
}

void Emulator::scanStopped(double t) {
  scanReport(t);
}

// Handles one due tick. Each path moves the tick on, starts a new grid or clears tickDue;
// otherwise advance() would meet the same time again and never finish.
void Emulator::scanTick(double t) {
  switch (scan_.phase) {
    case ScanPhase::Idle:
      scan_.tickDue = false;
      return;
    case ScanPhase::Running:
      if (!scanPosition(false)) {
        haltScan();
        scanReport(t);
        return;
      }
      if (radio_.output == OutputMode::Samples) {
        // A sweep: it reports every step and does not stop on signals.
        answer(sampleFrequency(radio_.freq(), radio_.settings.mhz) + " " + hexByte(signalNow(t)),
               t);
      } else if (band_.open(radio_.freq(), t)) {
        holdOrStop(t);
        return;
      }
      ++scan_.tick;
      return;
    case ScanPhase::HoldTime:
      // holdOrStop() put the tick at the end of the hold, so the first one to arrive resumes.
      resumeScan(t);
      return;
    case ScanPhase::HoldCarrier:
      if (band_.open(radio_.freq(), t)) {
        // A signal that comes back starts the gap count over.
        scan_.belowSince = -1;
        // A signal that no noise can take below the squelch needs no watching.
        if (band_.alwaysOpen(radio_.freq())) {
          scan_.tickDue = false;
        } else {
          ++scan_.tick;
        }
        return;
      }
      // The gap is counted in ticks: first below at tick 10, the scan resumes at tick 50 if the
      // signal stays away.
      if (scan_.belowSince < 0) scan_.belowSince = scan_.tick;
      if (scan_.tick - scan_.belowSince >= kCarrierGapSteps) {
        resumeScan(t);
      } else {
        ++scan_.tick;
      }
      return;
  }
}

bool Emulator::scanPosition(bool first) {
  const int direction = scan_.direction;
  switch (scan_.running) {
    case ScanType::Range: {
      // A range scan begins at limitA even when that is the higher limit. Later steps go on from
      // the frequency now tuned.
      const Freq f = first ? scan_.limitA
                           : nextRangeFreq(radio_.freq(), direction, scan_.rangeStep,
                                           radio_.broadcastStep, scan_.limitA, scan_.limitB);
      radio_.toVfo();
      radio_.setFreq(f);
      return true;
    }
    case ScanType::Memory: {
      // From VFO operation it begins at the channel shown; from a channel, after it.
      const int from =
          first && !radio_.memoryOperation ? radio_.channel - direction : radio_.channel;
      const auto n = memories_.nextStored(from, direction);
      if (!n) return false;
      radio_.recall(*n, *memories_.find(*n));
      return true;
    }
    case ScanType::List: {
      const auto size = static_cast<std::int64_t>(scan_.list.size());
      if (size == 0) return false;
      std::int64_t start = 0;
      if (!first) {
        start = static_cast<std::int64_t>(scan_.listPos) + direction;
      } else if (scan_.listUsed && radio_.memoryOperation &&
                 static_cast<std::int64_t>(scan_.listPos) < size &&
                 scan_.list[scan_.listPos] == radio_.channel) {
        start = static_cast<std::int64_t>(scan_.listPos) + direction;
      }
      for (std::int64_t i = 0; i < size; ++i) {
        // Signed arithmetic lets a downward step from the first entry wrap: with three entries, -1
        // becomes 2. Entries whose channel is empty are passed over.
        const auto index = static_cast<std::size_t>(((start + direction * i) % size + size) % size);
        const int n = scan_.list[index];
        if (const Channel* channel = memories_.find(n)) {
          scan_.listPos = index;
          scan_.listUsed = true;
          radio_.recall(n, *channel);
          return true;
        }
      }
      return false;
    }
  }
  return false;
}

// Applies the resume rule once the squelch is open: Seek ends the scan, Time waits 100 ticks, and
// Carrier watches the signal. The report comes last so that it shows the scan as no longer
// running.
void Emulator::holdOrStop(double t) {
  switch (scan_.resume) {
    case ScanResume::Seek:
      haltScan();
      break;
    case ScanResume::Time:
      scan_.phase = ScanPhase::HoldTime;
      scan_.tick += kTimeHoldSteps;
      break;
    case ScanResume::Carrier:
      scan_.phase = ScanPhase::HoldCarrier;
      scan_.belowSince = -1;
      // The signal cannot drop by itself, so ticking stops until scanConditionsChanged() starts it
      // again.
      if (band_.alwaysOpen(radio_.freq())) {
        scan_.tickDue = false;
      } else {
        ++scan_.tick;
      }
      break;
  }
  scanReport(t);
}

// Starts a new grid at t and leaves the frequency alone; the first step comes one period later.
void Emulator::resumeScan(double t) {
  scan_.phase = ScanPhase::Running;
  scan_.gridStart = t;
  scan_.tick = 1;
  scan_.tickDue = true;
  scanReport(t);
}

void Emulator::scanConditionsChanged() {
  // Other phases either have a tick due already or need none.
  if (scan_.phase != ScanPhase::HoldCarrier || scan_.tickDue) return;
  // Picks the first grid time after now_: 1.23 s after gridStart gives 24 + 1 = 25, or 1.25 s. The
  // loop below corrects a division that rounded down.
  auto k = static_cast<std::int64_t>(std::floor((now_ - scan_.gridStart) / kScanStepPeriod)) + 1;
  while (scan_.tickTime(k) <= now_) ++k;
  scan_.tick = k;
  scan_.tickDue = true;
}

// Reads phase and frequency as they are now, so callers change both first. Nothing is sent unless
// reports are switched on.
void Emulator::scanReport(double t) {
  if (radio_.output != OutputMode::Reports) return;
  answer(statusReport(radio_, scan_.scanning(), signalNow(t)), t);
}

}  // namespace sim
