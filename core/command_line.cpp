/*
 * Turns a program's arguments into option values and decides whether it goes on to its work. The
 * caller builds rows whose `apply` callbacks write into its own option structure, runs
 * parseOptions over them, and passes the result with the help and version flags to
 * finishCommandLine. exitStatusBeforeRun then maps that outcome to an exit status, or to none when
 * the program is to run. The same rows feed the parser and the help text, so the two cannot name
 * different options.
 */
#include "core/command_line.h"

#include <algorithm>

#include "text/text_helpers.h"

#ifndef TALVOR_VERSION
// Used when the build defines no version, so that --version still prints a complete line.
#define TALVOR_VERSION "unknown"
#endif

namespace talvor {

namespace {

// The pointer refers into `rows` and holds only while that vector is unchanged. Names must match
// whole, so a shortened option is unknown.
const OptionRow* findRow(const std::vector<OptionRow>& rows, const std::string& name) {
  for (const OptionRow& row : rows)
    if (row.name == name) return &row;
  return nullptr;
}

std::string usageLine(const ProgramUsage& usage) {
  return "usage: " + usage.name + " " + usage.synopsis + "\n";
}

}  // namespace

bool parseOptions(int argc, const char* const* argv, const std::vector<OptionRow>& rows,
                  std::vector<std::string>& operands, std::string& error) {
  // Set by "--"; from then on even "--port" is an operand.
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // A lone "-" and an empty argument are both shorter than two characters and count as operands.
    // Operands do not end the options: "a --help" still sets the flag.
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      operands.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    // Only the first '=' divides: "--dir=a=b" gives the name "--dir" and the value "a=b". Without
    // one, find returns npos and substr takes the whole argument as the name.
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const OptionRow* row = findRow(rows, name);
    if (!row) {
      error = "unknown option " + name;
      return false;
    }
    std::string value;
    if (row->value.empty()) {
      if (equals != std::string::npos) {
        error = "option " + name + " takes no value";
        return false;
      }
    } else if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < argc) {
      // The next argument is taken whatever it looks like, even with a leading '-', and the
      // increment keeps the loop from reading it again as an option.
      value = argv[++i];
    } else {
      error = "option " + name + " needs a value (" + row->value + ")";
      return false;
    }
    // Catches "--port=" and an empty following argument, so a row that takes a value is never
    // applied with "". The option fields use "" for "not given".
    if (!row->value.empty() && value.empty()) {
      error = "option " + name + " needs a value (" + row->value + ")";
      return false;
    }
    // Rows take effect as they are met: when a later argument fails, the earlier options are
    // already stored. For a repeated option that stores its value, the last one wins.
    row->apply(value);
  }
  return true;
}

std::string optionsText(const std::vector<OptionRow>& rows) {
  // The extra 1 is the blank between name and value: "--record-format FORMAT" needs 15 + 1 + 6 =
  // 22 columns. It must agree with how `left` is put together below.
  std::size_t width = 0;
  for (const OptionRow& row : rows)
    width = std::max(width, row.name.size() + (row.value.empty() ? 0 : row.value.size() + 1));
  std::string text;
  for (const OptionRow& row : rows) {
    std::string left = row.name + (row.value.empty() ? "" : " " + row.value);
    // Only pads, since `width` is the longest left side; the help texts then start in one column.
    left.resize(width, ' ');
    text += "  " + left + "  " + row.help + "\n";
  }
  return text;
}

CommandLineOutcome finishCommandLine(const ProgramUsage& usage, const std::vector<OptionRow>& rows,
                                     bool ok, const std::string& error, bool help, bool version,
                                     std::ostream& out, std::ostream& err) {
  // A parse error comes first, so it is reported even if --help was read before it. With both
  // --help and --version, only the help is printed.
  if (!ok) {
    err << usage.name << ": " << shownText(error) << "\n" << usageLine(usage) << optionsText(rows);
    return CommandLineOutcome::ExitUsage;
  }
  if (help) {
    out << usageLine(usage) << usage.summary << "\n\n" << optionsText(rows);
    if (!usage.footer.empty()) out << "\n" << usage.footer;
    return CommandLineOutcome::ExitSuccess;
  }
  if (version) {
    out << usage.name << " " << talvorVersion() << "\n";
    return CommandLineOutcome::ExitSuccess;
  }
  return CommandLineOutcome::Run;
}

std::string talvorVersion() {
  return TALVOR_VERSION;
}

// The callbacks keep a reference to `options`, so it must stay in place for as long as the rows
// are used. Format and rate are stored as typed; nothing is checked here.
std::vector<OptionRow> recordingOptionRows(RecordingOptions& options) {
  return {
      {"--record", "DIR", "record the sound input to DIR while the tape relay is on",
       [&options](const std::string& value) { options.directory = value; }},
      {"--record-format", "FORMAT", "flac (the default), wav or opus",
       [&options](const std::string& value) { options.format = value; }},
      {"--audio-rate", "HZ", "samples a second of the recordings (default: 16000)",
       [&options](const std::string& value) { options.rate = value; }},
  };
}

std::vector<OptionRow> talvorOptionRows(TalvorCommandLine& line) {
  std::vector<OptionRow> rows = {
      {"--port", "PATH", "the serial port (/dev/ttyUSB0, COM1 to COM4), not TALVOR.CFG's",
       [&line](const std::string& value) { line.port = value; }},
      {"--dir", "DIR", "the folder of TALVOR.CFG and every data file (default: here)",
       [&line](const std::string& value) { line.directory = value; }},
      {"--listen", "[ADDR:]PORT", "serve the network control port there (127.0.0.1 by default)",
       [&line](const std::string& value) { line.listen = value; }},
      {"--sweeps", "DIR", "append every completed spectrum sweep to DIR (csv, and a png a series)",
       [&line](const std::string& value) { line.sweeps = value; }},
      {"--log", "DIR", "append a row for every dwell of a scan to DIR/scanlog-YYYYMMDD.csv",
       [&line](const std::string& value) { line.log = value; }},
      {"--trace", "FILE", "append every byte sent to and received from the receiver to FILE",
       [&line](const std::string& value) { line.trace = value; }},
      {"--terminal", "", "run in this terminal, not in a window",
       [&line](const std::string&) { line.terminal = true; }},
      {"--desktop", "", "as the desktop menu starts it: in ~/.local/share/talvor, not with --dir",
       [&line](const std::string&) { line.desktop = true; }},
      {"--follow", "", "refresh the status once a second at COMMAND> and in the spectrum",
       [&line](const std::string&) { line.follow = true; }},
  };
  // Added here so that the help lists the recording options between the general ones and the
  // capture devices. The rows can be moved because the returned vector is a temporary that lives
  // until the loop ends.
  for (OptionRow& row : recordingOptionRows(line.recording)) rows.push_back(std::move(row));
  rows.insert(rows.end(),
              {
                  {"--audio-device", "NAME", "record from this capture device, not the default",
                   [&line](const std::string& value) { line.audioDevice = value; }},
                  {"--audio-devices", "", "list the capture devices and exit",
                   [&line](const std::string&) { line.listAudioDevices = true; }},
                  {"--help", "", "show this help and exit",
                   [&line](const std::string&) { line.help = true; }},
                  {"--version", "", "show the version and exit",
                   [&line](const std::string&) { line.version = true; }},
              });
  return rows;
}

// Ends with its own newline, because finishCommandLine adds none after a footer.
const char* const kTalvorFilesHelp =
    "Files, all in the folder of --dir (with --desktop ~/.local/share/talvor, else the current\n"
    "folder):\n"
    "  TALVOR.CFG     configuration: port, UTC offset, note, model, clock basis\n"
    "  SUNITS.R8A     S-meter calibration, when present\n"
    "  R8BACKUP.SAV   memory backup written by BACKUP and READ MEM\n"
    "  TALVOR.HIS     the commands entered at COMMAND>, recalled with Up and Down\n"
    "  channel, frequency-list and schedule files: read by the name typed at their prompts\n"
    "  FREQLIST.RND, SCNLIST.RND, SCHEDULE.RND, SNFRTEMP.DAT, SNLSTEMP.DAT: work files\n"
    "Without a desktop session, talvor runs in the terminal it was started from.\n"
    "See talvor(1).\n";

// An empty result means carry on, which is different from status 0. The switch has no default, so
// compilers that check enum switches can point out an outcome added later.
std::optional<int> exitStatusBeforeRun(CommandLineOutcome outcome) {
  switch (outcome) {
    case CommandLineOutcome::ExitSuccess:
      return 0;
    case CommandLineOutcome::ExitUsage:
      return 2;
    case CommandLineOutcome::Run:
      break;
  }
  return std::nullopt;
}

}  // namespace talvor
