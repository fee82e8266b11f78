// The band sweep: the receiver's A-B scan reports a sample line at every step while the
// program collects them in chunks of at most 302 and plots them.
#pragma once

#include <string>
#include <vector>

#include "spectrum/spectrum_state.h"
#include "state/program.h"

namespace talvor {

inline constexpr int kMostPointsPerChunk = 302;
// How long a chunk waits for the next sample line, and how often the resolution check asks
// the receiver for a step before it gives up.
inline constexpr double kSampleSilenceLimit = 10.0;
inline constexpr int kResolutionAttempts = 5;

// The resolution index (0 medium, 1 coarse, 2 fine) and the step that a measured difference
// between two sample lines stands for; false when it matches no step of the receiver.
bool classifyStep(const std::string& units, float difference, int& resolutionIndex, float& step);

// Measures the receiver's scan step over 560 to 1800 kHz.
void SCINC(Program& program, SpectrumState& state);

// The number of points from `start` to `upper` at the resolution, and the step between them.
void INCRMENT(int resolutionIndex, const std::string& units, float upper, float start,
              float& pointStep, float broadcastStep, int& pointCount);

// Measures the step and, once a visit, sets the receiver's resolution to the wanted one.
// False when the receiver sent no usable sample lines (the no-data message has been shown).
bool resolutionCheck(Program& program, SpectrumState& state);

// A scan series; returns when it is done, stopped with Esc or given up for want of samples.
void scanSeries(Program& program, SpectrumState& state);

// Moves waiting receive bytes into sample lines, by the sample line's character rules.
class SampleLines {
 public:
  // True when a line was completed; the line is added to `lines`.
  bool take(int byte, std::vector<std::string>& lines);

 private:
  std::string partial_;
};

}  // namespace talvor
