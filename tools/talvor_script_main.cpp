// talvor-script [FILE]: runs the program from a script on virtual time.
#include <fstream>
#include <iostream>
#include <tuple>

#include "core/command_line.h"
#include "core/folder_option.h"
#include "core/recording_start.h"
#include "platform/files.h"
#include "text/text_helpers.h"
#include "tools/script_runner.h"

int main(int argc, char** argv) {
  bool help = false;
  bool version = false;
  talvor::runner::RunOptions options;
  // The handlers write to the locals above by reference, so the rows must not outlive main. The
  // last two rows have to stay --help and --version, because the recording rows are placed by
  // counting back from the end.
  std::vector<talvor::OptionRow> rows = {
      {"--sweeps", "DIR", "append every completed spectrum sweep to DIR (csv, and a png a series)",
       [&](const std::string& value) { options.sweepsDirectory = value; }},
      {"--log", "DIR", "append a row for every dwell of a scan to DIR/scanlog-YYYYMMDD.csv",
       [&](const std::string& value) { options.logDirectory = value; }},
      {"--trace", "FILE", "append the byte trace of the serial line to FILE",
       [&](const std::string& value) { options.tracePath = value; }},
      {"--follow", "", "run the program with --follow (the status refreshed once a second)",
       [&](const std::string&) { options.follow = true; }},
      {"--help", "", "show this help and exit", [&](const std::string&) { help = true; }},
      {"--version", "", "show the version and exit", [&](const std::string&) { version = true; }},
  };
  // Puts the recording options before --help and --version, in their own order. end() is asked for
  // again on each pass because an insert can move the vector's storage.
  for (talvor::OptionRow& row : talvor::recordingOptionRows(options.recording))
    rows.insert(rows.end() - 2, std::move(row));
  std::vector<std::string> operands;
  std::string error;
  bool ok = talvor::parseOptions(argc, argv, rows, operands, error);
  // Checked only after a good parse, so that an earlier error message is not overwritten. Two
  // operands "a" and "b" are refused with "b" named.
  if (ok && operands.size() > 1) {
    ok = false;
    error = "unexpected argument " + operands[1] + " (one script file at most)";
  }
  const talvor::ProgramUsage usage{
      "talvor-script", "[OPTION]... [FILE]",
      "Runs talvor from a script (FILE, else standard input) on virtual time, against the\n"
      "built-in receiver emulator. Exit status: 0 at the end of the script, 1 when an expect\n"
      "failed, 2 for a line it does not understand or when the program failed.",
      "The script commands are described in talvor-script(1); tests/scripts/ holds examples.\n"};
  // A status here ends the program before any folder or recording is prepared; an empty result
  // means the run goes ahead.
  if (const std::optional<int> status = talvor::exitStatusBeforeRun(
          talvor::finishCommandLine(usage, rows, ok, error, help, version, std::cout, std::cerr)))
    return *status;
  // Only the first element spells out std::tuple, which fixes the type for the second. The folders
  // are held as pointers, so the loop works on the fields of options and not on copies.
  for (const auto& [option, folder, what] :
       {std::tuple{"--sweeps", &options.sweepsDirectory, "sweep record"},
        {"--log", &options.logDirectory, "scan log"}}) {
    // An empty folder means the option was not given, and the test skips the preparation.
    if (!folder->empty() &&
        !talvor::prepareRecordFolder("talvor-script", option, *folder, what, std::cerr, error)) {
      std::cerr << error << "\n";
      return 2;
    }
  }
  if (!talvor::prepareRecording("talvor-script", options.recording, std::cerr)) return 2;
  // No operand and "-" both read standard input.
  if (operands.size() == 1 && operands[0] != "-") {
    std::ifstream script(operands[0]);
    // A folder opens as a file would, and then reads as an empty script that passes.
    if (script) script.peek();
    // Peeking into an empty file sets only the end-of-file state, which does not count as a
    // failure here, so an empty script still runs.
    if (!script || script.bad()) {
      std::cerr << "talvor-script: cannot read " << talvor::shownText(operands[0]) << "\n";
      return 2;
    }
    return talvor::runner::runScript(script, std::cout, std::cerr, options);
  }
  return talvor::runner::runScript(std::cin, std::cout, std::cerr, options);
}
