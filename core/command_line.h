// Command-line options: one table of rows per program, read by one routine. A new option is
// a new row (and, for build/talvor, a new field of TalvorCommandLine).
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace talvor {

struct OptionRow {
  std::string name;   // "--port"
  std::string value;  // what it takes, as the help shows it ("PATH"); "" for a flag
  std::string help;   // one line
  std::function<void(const std::string& value)> apply;
};

// Applies the options of argv in order; what is not an option ("-" and everything after "--"
// included) goes to `operands`. "--name=value" and "--name value" are alike. False with a
// one-line reason in `error` for an unknown option or a missing value.
bool parseOptions(int argc, const char* const* argv, const std::vector<OptionRow>& rows,
                  std::vector<std::string>& operands, std::string& error);

// The option rows as the usage shows them, one line each.
std::string optionsText(const std::vector<OptionRow>& rows);

// What a program does with its command line before it starts its work.
enum class CommandLineOutcome { Run, ExitSuccess, ExitUsage };

// How a program presents itself in its help.
struct ProgramUsage {
  std::string name;      // "talvor"
  std::string synopsis;  // "[OPTION]..."
  std::string summary;   // what it is, one or two lines
  std::string footer;    // under the options: where the files live, and so on
};

// Handles --help, --version and errors alike for every program: help or version on `out`
// (ExitSuccess); an error as one line, then the usage, on `err` (ExitUsage: status 2).
// `help` and `version` are the flags the rows set.
CommandLineOutcome finishCommandLine(const ProgramUsage& usage, const std::vector<OptionRow>& rows,
                                     bool ok, const std::string& error, bool help, bool version,
                                     std::ostream& out, std::ostream& err);

// The exit status an outcome ends the program with before its work (0 for ExitSuccess, 2 for
// ExitUsage); none for Run.
std::optional<int> exitStatusBeforeRun(CommandLineOutcome outcome);

// The version every program reports.
std::string talvorVersion();

// What --record and its options ask for, as typed (checked by prepareRecording).
struct RecordingOptions {
  std::string directory;  // "" = nothing recorded
  std::string format = "flac";
  std::string rate = "16000";
};

// The rows of --record, --record-format and --audio-rate, which talvor-script shares.
std::vector<OptionRow> recordingOptionRows(RecordingOptions& options);

// The command line of build/talvor.
struct TalvorCommandLine {
  std::string port;       // stands in for the first item of TALVOR.CFG when not ""
  std::string directory;  // the folder of TALVOR.CFG and every data file; "" = current
  std::string listen;     // "[ADDRESS:]PORT" of the network control port; "" = none
  std::string sweeps;     // the folder of the spectrum's sweep record; "" = none kept
  std::string log;        // the folder of the scan log, made when missing; "" = none kept
  std::string trace;      // the byte trace of the serial line is appended there; "" = none
  bool terminal = false;  // in the terminal it was started from, not in a window
  RecordingOptions recording;
  std::string audioDevice;        // the capture device; "" = the default one
  bool listAudioDevices = false;  // list the capture devices and exit
  bool desktop = false;           // started from the desktop menu: in the user's own TALVOR folder
  bool follow = false;            // the status refreshed once a second while idle
  bool help = false;
  bool version = false;
};

std::vector<OptionRow> talvorOptionRows(TalvorCommandLine& line);

// What --help adds under the options: where the files live.
extern const char* const kTalvorFilesHelp;

}  // namespace talvor
