// What the subcommands that read TALVOR's own records share: their input files, the band,
// the stations of a schedule and the pictures they write.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/eibi_schedule.h"
#include "records/band_columns.h"
#include "records/picture.h"
#include "records/station_match.h"
#include "records/sweep_file.h"
#include "tools/files_command.h"

namespace talvor::files {

// readCommandLine for one or more input files.
std::optional<int> readRecordCommandLine(const Call& call, const Usage& usage,
                                         const std::vector<OptionRow>& rows,
                                         std::vector<std::string>& operands, const bool& help,
                                         const bool& version);

// The sweeps of every file, in time order; false (and a complaint) for a file that cannot be
// read or is no sweep record. Rows skipped are told in one line.
bool readSweepFiles(const Call& call, const std::vector<std::string>& paths,
                    std::vector<RecordedSweep>& sweeps);

// The sweeps of `--band` (all those within it), or of the band most sweeps cover when it is
// "". False (and a complaint) when the band is no band or has no sweep.
bool chooseBand(const Call& call, const std::string& bandOption,
                const std::vector<RecordedSweep>& sweeps, Band& band,
                std::vector<RecordedSweep>& chosen);

// The stations of the schedule at `path` ("" = none), and the namer of peaks that uses them
// (empty without one). False (and a complaint) when the file is no schedule.
struct Stations {
  EibiSchedule schedule;
  std::unique_ptr<StationMatcher> matcher;
  PeakNamer namer() const;
};
bool readStations(const Call& call, const std::string& path, Stations& stations);

// Writes the picture, never over an existing file without `force`.
bool writePicture(const Call& call, const Picture& picture, const std::string& path, bool force);

}  // namespace talvor::files
