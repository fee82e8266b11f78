// The filters on-air and schedule share: --band, --language, --target, --country, --station.
#pragma once

#include <string>
#include <vector>

#include "core/command_line.h"
#include "files/broadcast_selection.h"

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

}  // namespace talvor::files
