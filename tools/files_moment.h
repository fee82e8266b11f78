// The UTC date and time a subcommand works at: --date and --at, or the moment it runs.
#pragma once

#include <chrono>
#include <string>

#include "files/eibi_schedule.h"

namespace talvor::files {

UtcMoment utcMomentOf(std::chrono::system_clock::time_point now);

// Reads --date ("" = the date of `now`) and --at ("" = the time of `now`) into `moment`;
// false with a one-line reason.
bool readMoment(const std::string& date, const std::string& at,
                std::chrono::system_clock::time_point now, UtcMoment& moment, std::string& error);

}  // namespace talvor::files
