// What on-air and schedule share: the filters --band, --language, --target, --country,
// --station, and the EiBi schedule they read.
#pragma once

#include <string>
#include <vector>

#include "core/command_line.h"
#include "files/broadcast_selection.h"
#include "files/eibi_schedule.h"
#include "tools/files_command.h"

namespace talvor::files {

struct FilterOptions {
  std::string band;
  std::string languages;
  std::string targets;
  std::string countries;
  std::string station;
};

// The filter rows; --station's help says what it is for in this subcommand.
void addFilterRows(std::vector<OptionRow>& rows, FilterOptions& options,
                   const std::string& stationHelp);

// False with a one-line reason for a --band that is no LOW-HIGH in kHz.
bool readFilters(const FilterOptions& options, OnAirFilters& filters, std::string& error);

// The EiBi schedule at `path`; false (and a complaint) when the file cannot be read or is no
// schedule.
bool readSchedule(const Call& call, const std::string& path, EibiSchedule& schedule);

// readFilters, then readSchedule: false (and a complaint) at the first that fails.
bool readFiltersAndSchedule(const Call& call, const FilterOptions& options, const std::string& path,
                            OnAirFilters& filters, EibiSchedule& schedule);

}  // namespace talvor::files
