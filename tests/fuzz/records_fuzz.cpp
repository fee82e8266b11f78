// The sweep record and the scan log read back as talvor-files reads them, and drawn when small.
#include <cstdint>
#include <string>

#include "records/activity.h"
#include "records/peaks.h"
#include "records/scan_log_file.h"
#include "records/sweep_file.h"
#include "records/waterfall.h"

// Both readers get the same bytes, so a single target covers the two formats, and input refused as
// a sweep record still reaches the scan log reader.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<talvor::RecordedSweep> sweeps;
  long skipped = 0;
  if (talvor::readSweepRecord(text, sweeps, skipped) && !sweeps.empty()) {
    for (const talvor::RecordedSweep& sweep : sweeps) talvor::sweepPeaks(sweep.points);
    const talvor::Band band = talvor::mostFrequentBand(sweeps);
    const auto chosen = talvor::sweepsOfBand(sweeps, band, true);
    // Only the drawing is limited to 20 sweeps; peaks and band selection run for a record of any
    // length.
    if (chosen.size() <= 20) talvor::drawWaterfall(chosen, band, {});
  }
  std::vector<talvor::LoggedDwell> dwells;
  if (talvor::readScanLog(text, dwells, skipped) && dwells.size() <= 20)
    talvor::drawActivity(dwells);
  return 0;
}
