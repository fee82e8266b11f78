#include "core/startup.h"

#include <algorithm>

#include "platform/files.h"
#include "radio/s_meter.h"
#include "radio/s_unit_table.h"
#include "radio/status_decode_table.h"
#include "radio/status_report.h"
#include "text/file_items.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

bool isDevicePath(const std::string& portName) {
  return !portName.empty() && portName[0] == '/';
}

// "COM2" names port 2, /dev/ttyS1; a path is used exactly as written. Anything else
// ("COM1.5", "COM01") names no port: it gets port number 0 and is refused.
void resolvePort(RuntimeOptions& options) {
  if (isDevicePath(options.portName)) {
    options.portNumber = 0;
    options.portDevice = options.portName;
    return;
  }
  options.portName = upperCased(options.portName);
  const std::string& name = options.portName;
  options.portNumber =
      name.size() == 4 && name.compare(0, 3, "COM") == 0 && name[3] >= '1' && name[3] <= '4'
          ? name[3] - '0'
          : 0;
  options.portDevice = "/dev/ttyS" + std::to_string(options.portNumber - 1);
}

// Columns 12 to 80: a message row takes no more, or it would run onto the next row.
constexpr std::size_t kLineRoom = 69;

// The device actually opened, under the summary that names the port as TALVOR.CFG does.
std::string deviceLine(const RuntimeOptions& options) {
  return " DEVICE " + options.portDevice +
         (options.fromFile ? "" : "- NO TALVOR.CFG, DEFAULTS IN USE");
}

// What stands in the way of a port that cannot be opened, in terms the user can act on.
std::string portFault(const RuntimeOptions& options, const std::string& error) {
  const std::string port = isDevicePath(options.portName)
                               ? shownText(options.portDevice)
                               : options.portName + " (" + options.portDevice + ")";
  std::string message = "talvor: cannot open serial port " + port + ": " + error;
  if (fileSize(options.portDevice) < 0) {
    message += "; name the receiver's port in the first item of TALVOR.CFG or with --port PATH";
  }
  return message;
}

}  // namespace

void readConfiguration(FileStore& files, RuntimeOptions& options, const std::string& port) {
  options = RuntimeOptions{};
  std::string text;
  if (readDataFile(files, "TALVOR.CFG", text)) {
    options.fromFile = true;
    // Items the file does not reach keep their defaults.
    ItemReader items(text);
    if (!items.atEnd()) options.portName = items.readText();
    if (options.portName.empty()) options.portName = "COM1";
    if (!items.atEnd()) options.utcOffsetHours = items.readNumber();
    if (!items.atEnd()) options.configNote = items.readText();
    if (!items.atEnd()) options.model = upperCased(items.readText());
    if (!items.atEnd()) options.clockBasis = upperCased(items.readText());
  }
  if (!port.empty()) options.portName = port;
  resolvePort(options);
}

void showOptionsSummary(Program& program) {
  Console& con = program.console;
  const RuntimeOptions& options = program.options;
  con.printAt(23, 12, "RUNTIME OPTIONS- SET VIA FILE TALVOR.CFG (OR DEFAULT):");
  if (isDevicePath(options.portName)) {
    con.printAt(24, 12, " USING SERIAL PORT " + options.portName);
  } else {
    const std::string& name = options.portName;
    con.printAt(24, 12, " USING SERIAL PORT COM" + (name.size() > 3 ? name.substr(3) : ""));
  }
  con.moveCursor(25, 12);
  con.printText(" UTC OFFSET IS ");
  con.printFormatted("+##.##", options.utcOffsetHours);
  con.printLine(" HOURS");
  con.printAt(26, 12, " USING " + options.model + " MODE");
  con.printAt(27, 12, " USING " + options.clockBasis + " TIME ON PC CLOCK");
  con.printAt(28, 12, deviceLine(options).substr(0, kLineRoom));
}

void startUp(Program& program, const TalvorCommandLine& line) {
  loadStatusDecodeTable(program.decodeTable);
  readConfiguration(program.machine.files, program.options, line.port);
  loadSUnitTable(program.machine.files, program.sUnits);
  // Without a window the program would run on unseen: find out before the port is touched.
  program.machine.screenHost.checkDisplay();

  // The port is opened before the graphics screen, so that a port that cannot be used ends
  // the program with its reason on the terminal rather than behind a window.
  const RuntimeOptions& options = program.options;
  if (!isDevicePath(options.portName) && (options.portNumber < 1 || options.portNumber > 4)) {
    throw FatalError{"talvor: serial port " + shownText(options.portName) +
                     " is not one of COM1 to COM4 (set the first item of TALVOR.CFG, or give "
                     "--port PATH)"};
  }
  std::string error;
  if (!program.link.OCOMM(options.portDevice, error)) throw FatalError{portFault(options, error)};

  program.console.setGraphicsScreen();
  showOptionsSummary(program);
  program.console.pauseOrKey(1);

  Clock& clock = program.machine.clock;
  program.loop = LoopState{};
  program.display = DisplayState{};
  program.display.lastClockDraw = clock.elapsed();
}

}  // namespace talvor
