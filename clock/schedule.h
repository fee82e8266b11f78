// The schedule: the receiver run unattended from a schedule file, retuned, its tape relay and
// power switched at each entry's start and end, round the list every day, until E.
#pragma once

#include <string>

#include "state/program.h"

namespace talvor {

// The dispatcher's entry for commands beginning "SCHED": the schedule, then the full redraw.
void scheduleCommand(Program& program);

// Builds the work file from the schedule file the operator names and runs the schedule on it
// until E; the work file is removed however the run ends. The name typed when that file holds
// no valid entry, else "".
std::string SCHEDULE(Program& program);

// Shown on row 21 while the receiver does not answer during the schedule.
inline constexpr const char* kScheduleNoResponse = "NO RESPONSE FROM RADIO";
// The longest the schedule waits for a report before it carries on without one.
inline constexpr double kScheduleReportWait = 3.0;
// The longest the schedule sleeps between two looks at the clock and the keys.
inline constexpr double kSchedulePass = 0.05;

}  // namespace talvor
