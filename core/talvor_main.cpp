// talvor: controls an R8A or R8B receiver on the serial port that TALVOR.CFG (or --port) names.
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <tuple>

#include "core/command_line.h"
#include "core/desktop_start.h"
#include "core/folder_option.h"
#include "core/recording_start.h"
#include "core/startup.h"
#include "core/talvor.h"
#include "platform/files.h"
#include "platform/sdl/desktop_machine.h"
#include "platform/sdl/failure_window.h"
#include "platform/sdl/sdl_audio_input.h"
#include "platform/serial_trace.h"
#include "platform/terminal/terminal_machine.h"
#include "platform/working_directory.h"
#include "state/program.h"
#include "text/text_helpers.h"

namespace {

// Why the program cannot go on, in one line on standard error; started from the desktop
// menu, in a window too, since nobody reads that standard error, with where its settings are.
void reportFailure(const talvor::TalvorCommandLine& line, const std::string& message) {
  std::cerr << message << "\n";
  if (!line.desktop) return;
  talvor::showFailureWindow(
      "TALVOR", line.directory.empty()
                    ? message
                    : message + "\n\nTALVOR.CFG and TALVOR's other files are in " + line.directory);
}

// The machine is gone before a message is written, so that it reaches a restored terminal.
template <typename Front>
int runOn(const talvor::TalvorCommandLine& line, bool inTerminal) {
  // The front end is created inside the try block, so a throw destroys it before a handler writes;
  // declared outside, it would still hold the terminal or window while the message goes out.
  try {
    Front front;
    std::string error;
    // Tried before runTalvor opens the serial port, so an address that cannot be served ends the
    // run with the receiver untouched.
    if (!line.listen.empty() && !front.listen(line.listen, error)) {
      reportFailure(line, "talvor: cannot serve the network control port: " + error);
      return 1;
    }
    talvor::Machine machine = front.machine();
    std::unique_ptr<talvor::SerialTrace> trace;
    if (!line.trace.empty()) {
      trace = std::make_unique<talvor::SerialTrace>(machine.serial, machine.clock, line.trace);
      if (!trace->isOpen()) {
        reportFailure(line, "talvor: cannot write the trace " + talvor::shownText(line.trace) +
                                ": " + trace->openError());
        return 1;
      }
    }
    // Sound is captured only for a recording: the terminal front end starts SDL's audio alone.
    std::unique_ptr<talvor::SdlAudioInput> audio;
    // With no recording directory `audio` stays empty, and the machine below gets a null audio
    // input.
    if (!line.recording.directory.empty())
      audio = std::make_unique<talvor::SdlAudioInput>(line.audioDevice);
    // The front end's machine with two parts changed: serial traffic goes through the trace when
    // one was asked for, and audio comes from the input made above.
    talvor::Machine traced{machine.clock,   machine.keyboard,   trace ? *trace : machine.serial,
                           machine.frame,   machine.screenHost, machine.shell,
                           machine.files,   machine.network, audio.get()};
    const int status = talvor::runTalvor(traced, line);
    // Decided at compile time: a front end that has an exitStatus member may replace the status,
    // and for one without it the status passes unchanged.
    if constexpr (requires { front.exitStatus(status); }) return front.exitStatus(status);
    return status;
  } catch (const talvor::FatalError& fault) {
    // FatalError does not derive from std::exception, so the last handler would not catch it.
    reportFailure(line, fault.message);
  } catch (const talvor::DisplayUnavailable& fault) {
    if (inTerminal) {
      reportFailure(line, "talvor: cannot run in the terminal: " + fault.reason);
    } else {
      reportFailure(line, "talvor: cannot open the window (" + fault.reason +
                              "); start talvor in a desktop session, where DISPLAY or "
                              "WAYLAND_DISPLAY is set, or give --terminal");
    }
  } catch (const std::exception& fault) {
    reportFailure(line, std::string("talvor: stopped by an internal fault: ") + fault.what());
  }
  // Reached only after a handler has reported its fault.
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  talvor::TalvorCommandLine line;
  // The rows are bound to `line`: parseOptions is given only the rows, and the values it reads
  // turn up in `line`.
  const std::vector<talvor::OptionRow> rows = talvor::talvorOptionRows(line);
  std::vector<std::string> operands;
  std::string error;
  bool ok = talvor::parseOptions(argc, argv, rows, operands, error);
  // Each check runs only while `ok` holds, so the first error found is the one reported.
  if (ok && !operands.empty()) {
    ok = false;
    error = "unexpected argument " + operands.front();
  }
  // Must come before prepareDesktopStart, while line.directory still holds only what --dir gave.
  if (ok && line.desktop && !line.directory.empty()) {
    ok = false;
    error = "--desktop works in its own folder: give --desktop or --dir, not both";
  }
  const talvor::ProgramUsage usage{
      "talvor", "[OPTION]...",
      "Controls an R8A or R8B communications receiver over a serial port, in a window or a "
      "terminal.",
      talvor::kTalvorFilesHelp};
  // A status here ends the program, as for help, version or a wrong option; an empty optional
  // means the run goes on.
  if (const std::optional<int> status = talvor::exitStatusBeforeRun(talvor::finishCommandLine(
          usage, rows, ok, error, line.help, line.version, std::cout, std::cerr)))
    return *status;
  // Answered before any folder is prepared or front end started, so listing needs neither receiver
  // nor display.
  if (line.listAudioDevices) {
    std::vector<std::string> names;
    if (!talvor::captureDeviceNames(names, error)) {
      std::cerr << "talvor: cannot list the capture devices: " << error << "\n";
      return 1;
    }
    for (const std::string& name : names) std::cout << name << "\n";
    return 0;
  }
  // Must precede changeDirectory: a relative name such as "t.log" would otherwise land in the
  // --dir folder.
  line.trace = talvor::absolutePath(line.trace);  // named from where talvor was started
  if (line.desktop && !talvor::prepareDesktopStart(line.directory, error)) {
    // Cleared so that reportFailure does not tell the operator that the files are in a folder that
    // could not be prepared.
    line.directory.clear();
    reportFailure(line, "talvor: cannot prepare the folder of TALVOR's files: " + error);
    return 1;
  }
  // Serves --dir and --desktop alike; from here on relative names are taken from this folder.
  if (!line.directory.empty()) {
    if (!talvor::prepareFolder("talvor", "--dir", line.directory, std::cerr, error)) {
      reportFailure(line, error);
      return 1;
    }
    if (!talvor::changeDirectory(line.directory, error)) {
      reportFailure(line, "talvor: cannot use the folder " + talvor::shownText(line.directory) +
                              ": " + error);
      return 1;
    }
  }
  // Where the record will be written: after --dir, as every data file.
  for (const auto& [option, folder, what] :
       {std::tuple{"--sweeps", &line.sweeps, "sweep record"}, {"--log", &line.log, "scan log"}}) {
    // An empty name means the option was not given, and nothing is prepared for it.
    if (!folder->empty() &&
        !talvor::prepareRecordFolder("talvor", option, *folder, what, std::cerr, error)) {
      reportFailure(line, error);
      return 1;
    }
  }
  // Done after the change of folder and before a front end takes over the terminal or opens a
  // window.
  if (!talvor::prepareRecording("talvor", line.recording, std::cerr)) return 1;
  // The second argument only picks the wording for DisplayUnavailable and must agree with the
  // front end named in the template argument.
  if (line.terminal || talvor::onlyATerminal()) return runOn<talvor::TerminalMachine>(line, true);
  return runOn<talvor::DesktopMachine>(line, false);
}
