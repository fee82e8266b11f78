// talvor-files SUBCOMMAND ...: turns lists from outside into the files TALVOR reads, and
// TALVOR's channels back into a list for other programs. Each subcommand is a row below and
// a file of its own.
#include <iostream>
#include <string>

#include "core/command_line.h"
#include "text/text_helpers.h"
#include "tools/files_activity.h"
#include "tools/files_chirp_in.h"
#include "tools/files_chirp_out.h"
#include "tools/files_command.h"
#include "tools/files_on_air.h"
#include "tools/files_peaks.h"
#include "tools/files_schedule.h"
#include "tools/files_waterfall.h"

namespace {

using talvor::files::Subcommand;

// Both main and programHelp walk this table in order, so a new row is enough to make a subcommand
// run and appear in the help. A name needs fewer than 12 characters to keep its gap in the
// listing.
const Subcommand kSubcommands[] = {
    {"on-air", "the broadcasts of an EiBi schedule on the air now, as a frequency list",
     talvor::files::onAirCommand, talvor::files::onAirHelp},
    {"schedule", "one station's broadcasts through a day, as a schedule file",
     talvor::files::scheduleCommand, talvor::files::scheduleHelp},
    {"waterfall", "the sweep record of a band as a waterfall, and as traces",
     talvor::files::waterfallCommand, talvor::files::waterfallHelp},
    {"peaks", "the peaks of the sweep record, and the stations on the air there",
     talvor::files::peaksCommand, talvor::files::peaksHelp},
    {"activity", "the scan log as a picture: what was heard, and when",
     talvor::files::activityCommand, talvor::files::activityHelp},
    {"chirp-in", "memory channels of the generic CSV as a channel file for STORE MEM",
     talvor::files::chirpInCommand, talvor::files::chirpInHelp},
    {"chirp-out", "a channel file or R8BACKUP.SAV as the generic CSV of memory channels",
     talvor::files::chirpOutCommand, talvor::files::chirpOutHelp},
};

// Builds the text from the table: first one summary line for each row, then the full text that
// each row's help function returns.
std::string programHelp() {
  std::string text =
      "usage: talvor-files SUBCOMMAND FILE [OPTION]...\n"
      "Turns lists from outside into the files TALVOR reads, and TALVOR's channels back into\n"
      "the generic CSV of memory channels. Output files are never replaced without --force.\n"
      "Exit status: 0, or 1 for a usage error or an input it cannot read.\n\nSubcommands:\n";
  for (const Subcommand& s : kSubcommands) {
    std::string name = s.name;
    // Pads the name so that the summaries line up: "on-air" gets six spaces after it. resize also
    // cuts, so a longer name would lose its end.
    name.resize(12, ' ');
    text += "  " + name + s.summary + "\n";
  }
  text +=
      "\n  --help     show this help (with every subcommand's options) and exit\n"
      "  --version  show the version and exit\n";
  for (const Subcommand& s : kSubcommands) text += "\n" + s.help();
  text += "\nSee talvor-files(1).\n";
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  // With no argument this is empty, which matches neither option nor any row, and so falls through
  // to the error at the end.
  const std::string first = argc > 1 ? argv[1] : "";
  // Looked for only in first place; after a subcommand the word is passed on to that subcommand.
  if (first == "--help") {
    std::cout << programHelp();
    return 0;
  }
  if (first == "--version") {
    std::cout << "talvor-files " << talvor::talvorVersion() << "\n";
    return 0;
  }
  for (const Subcommand& s : kSubcommands) {
    if (first != s.name) continue;
    // The subcommand gets its own name as argument 0: "talvor-files peaks FILE" arrives with argc
    // 2 and "peaks" first. The time is read once here, so the whole call works from one present
    // moment.
    const talvor::files::Call call{argc - 1, argv + 1, std::cout, std::cerr,
                                   std::chrono::system_clock::now()};
    return s.run(call);
  }
  std::cerr << "talvor-files: "
            << (first.empty() ? "a subcommand is needed"
                              : "unknown subcommand " + talvor::shownText(first))
            << " (see talvor-files --help)\n";
  return 1;
}
