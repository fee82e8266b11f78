/*
 * Plays a text script against the program on a simulated receiver, clock, keyboard, disk, sound
 * input and network. The outer loop reads lines until one needs the program; that line starts it,
 * and the call lasts until the program ends. Meanwhile the script is read from inside the program:
 * when it has used up the virtual time granted, the blocked hook runs lines until a `run` grants
 * more. Once the program ends by itself, the outer loop takes the remaining lines, so its last
 * screen can still be checked. Exceptions carry the exit status out.
 */
#include "tools/script_runner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "core/startup.h"
#include "core/talvor.h"
#include "platform/disk.h"
#include "platform/files.h"
#include "platform/png_writer.h"
#include "platform/serial_trace.h"
#include "platform/sound_file.h"
#include "state/program.h"
#include "text/file_items.h"
#include "text/text_helpers.h"
#include "tools/faulty_disk.h"
#include "tools/screen_text.h"
#include "tools/virtual_audio.h"
#include "tools/virtual_machine.h"

namespace talvor::runner {

namespace {

// Ends the program where it is: the script is over, or it must stop with a status.
struct ScriptStop {
  // 0 when the script ends while the program waits, 1 for a failed check, 2 for a line not
  // understood or a failure of the program, trace or picture.
  int status;
};

// The %c catches whatever follows the seconds, so exactly 3 items means the text ends there:
// 12:30:00x gives 4 and is refused. The result is in seconds since midnight, 45000 for 12:30:00.
std::optional<double> parseClock(const std::string& text) {
  int h = 0, m = 0, s = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%d:%d:%d%c", &h, &m, &s, &tail) != 3) return std::nullopt;
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return std::nullopt;
  return h * 3600.0 + m * 60.0 + s;
}

// A decimal number: digits with an optional sign, point and exponent (no hexadecimal, no
// infinities).
std::optional<double> parseNumber(const std::string& text) {
  // strtod by itself would also take leading blanks, `0x10`, `inf` and `nan`, so other characters
  // are refused first.
  if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos)
    return std::nullopt;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  // A leftover such as the second point in `1.5.2` fails here, as does `1e999`, which strtod turns
  // into infinity.
  if (end == text.c_str() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A whole number from `lowest` to `highest`.
std::optional<int> parseWhole(const std::string& text, int lowest, int highest) {
  // The range is checked before the cast, which would be undefined for a value no int can hold.
  // `1e2` passes as 100 and `2.0` as 2, while `2.5` is refused.
  auto value = parseNumber(text);
  if (!value || *value != std::floor(*value) || *value < lowest || *value > highest)
    return std::nullopt;
  return static_cast<int>(*value);
}

// More virtual time than this in one `run` is taken for a mistake rather than spent: even
// idle, the program would take minutes of wall time over it.
constexpr double kLongestRun = 1e6;
// Keys queued by one `key` line at most.
constexpr int kMostRepeats = 100000;

// Looks the name up with its letter case as given; any other single byte stands for itself, so
// `key a` is the letter a. Longer unknown names give nothing, which validate turns into a refused
// line.
std::optional<std::string> namedKey(const std::string& name) {
  static const std::map<std::string, std::string> kKeys = {
      {"Enter", "\r"},
      {"Esc", "\x1b"},
      {"Backspace", "\b"},
      {"Tab", "\t"},
      {"Space", " "},
      {"Home", keys::extended(keys::kHome)},
      {"End", keys::extended(keys::kEnd)},
      {"PgUp", keys::extended(keys::kPgUp)},
      {"PgDn", keys::extended(keys::kPgDn)},
      {"Up", keys::extended(keys::kUp)},
      {"Down", keys::extended(keys::kDown)},
      {"Left", keys::extended(keys::kLeft)},
      {"Right", keys::extended(keys::kRight)},
  };
  auto found = kKeys.find(name);
  if (found != kKeys.end()) return found->second;
  if (name.size() == 1) return name;
  return std::nullopt;
}

// Holds the script's state and the simulated machine for one run of one program. program_ moves
// from NotStarted to Running to Ended and never back, so a script cannot start the program twice.
class Runner {
 public:
  Runner(std::istream& script, std::ostream& out, std::ostream& err, const RunOptions& options)
      : script_(script), out_(out), err_(err), options_(options) {
    // Disk delays are spent as virtual time. The disk exists before the machine does, hence the
    // test.
    faultyDisk_.setSpendTime([this](double seconds) {
      if (machine_) machine_->pass(seconds);
    });
  }

  int run() {
    try {
      while (step()) {
      }
    } catch (const ScriptStop& stop) {
      return stop.status;
    }
    return 0;
  }

 private:
  enum class Program { NotStarted, Running, Ended };

  // Runs one line of the script; false at its end.
  bool step() {
    std::string line;
    if (!std::getline(script_, line)) return false;
    ++lineNumber_;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A # counts only in the first column. A line that begins with a blank has an empty command
    // and is refused.
    if (line.empty() || line[0] == '#') return true;
    // Only the first blank separates, so further blanks belong to the argument: `type` followed by
    // two blanks and x queues a blank and then x.
    std::size_t blank = line.find(' ');
    std::string command = line.substr(0, blank);
    std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
    execute(command, rest, line);
    return true;
  }

  // Since this does not return, callers may use a parsed value straight after the check. The
  // exception passes through onBlocked when the line was read while the program ran.
  [[noreturn]] void notUnderstood(const std::string& line) {
    err_ << "talvor-script: line " << lineNumber_ << ": not understood: " << shownText(line)
         << "\n";
    throw ScriptStop{2};
  }

  void execute(const std::string& command, const std::string& rest, const std::string& line) {
    if (command == "clock") {
      auto t = parseClock(rest);
      if (!t || program_ != Program::NotStarted) notUnderstood(line);
      startTimeOfDay_ = *t;
      return;
    }
    if (command == "radio") return radioCommand(rest, line);
    if (command == "disk") return diskCommand(rest, line);
    if (command == "audio") return audioCommand(rest, line);
    if (command == "recording") {
      if (rest.empty()) notUnderstood(line);
      return printRecording(rest);
    }
    if (command == "file") {
      if (rest.empty()) notUnderstood(line);
      return printFile(rest);
    }
    // A new command of this kind has to be named here and handled in programCommand; validate
    // needs a branch too unless, as with `type` and `line`, its text may be anything.
    static const char* kNeedProgram[] = {"start", "type",   "key",   "line",  "run",  "screen",
                                         "row",   "expect", "blank", "pixel", "png",  "sent",
                                         "state", "net",    "click", "wheel", "title"};
    bool known = false;
    for (const char* name : kNeedProgram) known = known || command == name;
    if (!known) notUnderstood(line);
    // Commands are checked before the program starts, so that a bad line stops the run.
    validate(command, rest, line);
    if (program_ == Program::NotStarted) {
      // The line is handed over to be run once the program first waits; `start` has nothing left
      // to run. By the time this returns the program has ended.
      startProgram(command == "start" ? nullptr : &line);
      return;
    }
    if (command != "start") programCommand(command, rest);
  }

  // Refuses bad arguments before the command acts. programCommand and its helpers dereference the
  // same parses without a check, so the limits here must be no wider than theirs.
  void validate(const std::string& command, const std::string& rest, const std::string& line) {
    if (command == "key") {
      std::istringstream words(rest);
      std::string name, count, extra;
      words >> name >> count >> extra;
      if (!namedKey(name) || !extra.empty()) notUnderstood(line);
      if (!count.empty() && !parseWhole(count, 1, kMostRepeats)) notUnderstood(line);
    } else if (command == "run") {
      auto seconds = parseNumber(rest);
      if (!seconds || *seconds < 0 || *seconds > kLongestRun) notUnderstood(line);
    } else if (command == "row" || command == "blank") {
      if (!parseWhole(rest, 1, Framebuffer::kRows)) notUnderstood(line);
    } else if (command == "expect") {
      // The text may not be empty: a check that cannot fail is a line not understood.
      const std::size_t blank = rest.find(' ');
      if (blank == std::string::npos || blank + 1 == rest.size()) notUnderstood(line);
      if (!parseWhole(rest.substr(0, blank), 1, Framebuffer::kRows)) notUnderstood(line);
    } else if (command == "pixel") {
      int x = -1, y = -1;
      char tail = 0;
      if (std::sscanf(rest.c_str(), "%d %d%c", &x, &y, &tail) != 2 || x < 0 || x > 639 || y < 0 ||
          y > 479)
        notUnderstood(line);
    } else if (command == "png") {
      if (rest.empty()) notUnderstood(line);
    } else if (command == "click" || command == "wheel") {
      if (!mouseEvent(command, rest)) notUnderstood(line);
    } else if (command == "net") {
      std::string verb, number, text;
      if (!parseNetCommand(rest, verb, number, text)) notUnderstood(line);
    } else if (command == "start" || command == "screen" || command == "sent" ||
               command == "state" || command == "title") {
      if (!rest.empty()) notUnderstood(line);
    }
  }

  // "full on|off", "readonly on|off", "slow MS": faults of the disk the program writes to.
  void diskCommand(const std::string& rest, const std::string& line) {
    std::istringstream words(rest);
    std::string what, a, extra;
    words >> what >> a >> extra;
    if (!extra.empty()) notUnderstood(line);
    // The faults act on a disk the runner itself owns, so they can be set before the start as well
    // as during the run.
    if ((what == "full" || what == "readonly") && (a == "on" || a == "off")) {
      what == "full" ? faultyDisk_.setFull(a == "on") : faultyDisk_.setReadOnly(a == "on");
    } else if (const auto ms = parseWhole(a, 0, 60000); what == "slow" && ms) {
      faultyDisk_.setSlow(*ms / 1000.0);
    } else {
      notUnderstood(line);
    }
  }

  void radioCommand(const std::string& rest, const std::string& line) {
    std::istringstream words(rest);
    std::string what, a, b, extra;
    words >> what >> a >> b >> extra;
    if (!extra.empty()) notUnderstood(line);
    if (what == "model") {
      if ((a != "R8A" && a != "R8B") || !b.empty() || radio_) notUnderstood(line);
      model_ = a == "R8A" ? sim::Model::R8A : sim::Model::R8B;
      return;
    }
    // A setting is wrapped as a function holding copies of its values, because it may run long
    // after its line was parsed.
    std::function<void(sim::Receiver&)> change;
    const auto raw = parseWhole(b, 0, 255);
    if (what == "answer" && (a == "on" || a == "off") && b.empty()) {
      change = [on = a == "on"](sim::Receiver& r) { r.setAnswering(on); };
    } else if (what == "noise" && (a == "on" || a == "off") && b.empty()) {
      change = [on = a == "on"](sim::Receiver& r) { r.setNoise(on); };
    } else if (what == "signal" && parseNumber(a) && raw) {
      change = [khz = *parseNumber(a), raw = *raw](sim::Receiver& r) { r.addSignal(khz, raw); };
    } else if (what == "tune" && parseNumber(a) && b.empty()) {
      change = [khz = *parseNumber(a)](sim::Receiver& r) { r.tuneKnob(khz); };
    } else if (what == "line" && (a == "unplug" || a == "replug") && b.empty()) {
      // Unplugging acts on the machine, not on the receiver, so it is not saved up for the start:
      // before that the line is refused.
      if (!machine_) notUnderstood(line);
      a == "unplug" ? machine_->unplug() : machine_->replug();
      return;
    } else if (what == "cts" && (a == "on" || a == "off") && b.empty()) {
      if (!machine_) notUnderstood(line);
      // The sense flips: `cts off` holds the signal back, `cts on` lets it go.
      machine_->holdCts(a == "off");
      return;
    } else if (what == "line" && (a == "garbage" || a == "truncate") && (b == "on" || b == "off")) {
      const sim::LineFault fault =
          a == "garbage" ? sim::LineFault::Garbage : sim::LineFault::Truncate;
      change = [fault, on = b == "on"](sim::Receiver& r) { r.setLineFault(fault, on); };
    } else if (what == "squelch" && parseWhole(a, 0, 255) && b.empty()) {
      change = [raw = *parseWhole(a, 0, 255)](sim::Receiver& r) { r.setSquelch(raw); };
    } else {
      notUnderstood(line);
    }
    // Before the start the receiver does not exist yet: its model and clock may still change.
    if (radio_) {
      change(*radio_);
    } else {
      // Kept in script order and replayed by startProgram, so a later setting is applied after an
      // earlier one.
      radioSetup_.push_back(std::move(change));
    }
  }

  void startProgram(const std::string* firstLine) {
    // The receiver comes first, since the machine is built on it, and takes the stored settings
    // before the program can talk to it.
    radio_ = std::make_unique<sim::Receiver>(model_, startTimeOfDay_);
    for (const auto& change : radioSetup_) change(*radio_);
    radioSetup_.clear();
    machine_ = std::make_unique<VirtualMachine>(*radio_, startTimeOfDay_, &faultyDisk_);
    machine_->setOnBlocked([this] { onBlocked(); });
    pendingLine_ = firstLine ? *firstLine : "";
    // Set before runTalvor, because script lines run inside that call and queue keys or grant time
    // only while the program is Running.
    program_ = Program::Running;
    Machine machine = machine_->machine();
    // Declared out here so that it outlives the runTalvor call that uses it.
    std::unique_ptr<SerialTrace> trace;
    if (!options_.tracePath.empty()) {
      trace = std::make_unique<SerialTrace>(machine.serial, machine.clock, options_.tracePath);
      if (!trace->isOpen()) {
        err_ << "talvor-script: cannot write the trace " << shownText(options_.tracePath) << ": "
             << trace->openError() << "\n";
        program_ = Program::Ended;
        throw ScriptStop{2};
      }
    }
    audio_.attach(*machine_);
    // The same machine, with the serial line led through the trace when there is one and the sound
    // input of the runner.
    Machine traced{machine.clock, machine.keyboard,   trace ? *trace : machine.serial,
                   machine.frame, machine.screenHost, machine.shell,
                   machine.files, machine.network,    &audio_};
    try {
      TalvorCommandLine line;
      line.sweeps = options_.sweepsDirectory;
      line.log = options_.logDirectory;
      line.recording = options_.recording;
      line.follow = options_.follow;
      // Returns when the program ends by itself. A StopRequest from onBlocked also ends it and is
      // swallowed below, the status being kept in stopStatus_.
      runTalvor(traced, line);
    } catch (const StopRequest&) {
    } catch (const FatalError& fault) {
      err_ << fault.message << "\n";
      program_ = Program::Ended;
      throw ScriptStop{2};
    } catch (const std::exception& fault) {
      err_ << "talvor-script: the program failed: " << fault.what() << "\n";
      program_ = Program::Ended;
      throw ScriptStop{2};
    }
    program_ = Program::Ended;
    // Set only when the script stopped the program. Otherwise run() goes on with the remaining
    // lines, where `state` prints `ended`.
    if (stopStatus_) throw ScriptStop{*stopStatus_};
  }

  // The program waits past the time granted: run script lines until one grants more.
  void onBlocked() {
    const double before = machine_->deadline();
    if (!pendingLine_.empty()) {
      std::string line = pendingLine_;
      // Cleared before it runs, so that the line that started the program is carried out once.
      pendingLine_.clear();
      std::size_t blank = line.find(' ');
      programCommand(line.substr(0, blank),
                     blank == std::string::npos ? "" : line.substr(blank + 1));
    }
    // Tested before reading, so a first line `run 5` returns to the program without taking another
    // line.
    while (machine_->deadline() <= before) {
      try {
        if (!step()) {
          stopStatus_ = 0;
          throw StopRequest{};
        }
      } catch (const ScriptStop& stop) {
        // The status is put by while a StopRequest unwinds the program; startProgram then throws
        // it again as a ScriptStop for run() to return.
        stopStatus_ = stop.status;
        throw StopRequest{};
      }
    }
  }

  // Carries out a command that validate has passed. After the program has ended, keys and time are
  // dropped without a word, while the screen, the title and the lines sent can still be read from
  // the machine, which is kept.
  void programCommand(const std::string& command, const std::string& rest) {
    if (command == "type") {
      for (char c : rest) queueKey(std::string(1, c));
    } else if (command == "line") {
      for (char c : rest) queueKey(std::string(1, c));
      queueKey("\r");
    } else if (command == "key") {
      std::istringstream words(rest);
      std::string name, count;
      words >> name >> count;
      int n = count.empty() ? 1 : *parseWhole(count, 1, kMostRepeats);
      for (int i = 0; i < n; ++i) queueKey(*namedKey(name));
    } else if (command == "run") {
      if (program_ == Program::Running) machine_->grant(*parseNumber(rest));
    } else if (command == "screen") {
      for (int row = 1; row <= 30; ++row) printRow(row);
    } else if (command == "row") {
      printRow(*parseWhole(rest, 1, Framebuffer::kRows));
    } else if (command == "expect") {
      expect(rest);
    } else if (command == "blank") {
      expectBlank(*parseWhole(rest, 1, Framebuffer::kRows));
    } else if (command == "sent") {
      for (const std::string& sent : machine_->takeSentLines()) out_ << sent << "\n";
    } else if (command == "pixel") {
      int x = 0, y = 0;
      std::sscanf(rest.c_str(), "%d %d", &x, &y);
      out_ << static_cast<int>(machine_->frame().pixel(x, y)) << "\n";
    } else if (command == "png") {
      std::string error;
      if (!writePng(machine_->frame(), rest, error)) {
        err_ << "talvor-script: line " << lineNumber_ << ": " << error << "\n";
        throw ScriptStop{2};
      }
    } else if (command == "state") {
      out_ << (program_ == Program::Running ? "running" : "ended") << "\n";
    } else if (command == "net") {
      netCommand(rest);
    } else if (command == "click" || command == "wheel") {
      queueKey(*mouseEvent(command, rest));
    } else if (command == "title") {
      out_ << machine_->title() << "\n";
    }
    // Flushed after each command, so that a reader at the other end of a pipe sees the output
    // while the script goes on.
    out_.flush();
  }

  // "click X Y" and "wheel X Y up|down" at a pixel of the screen, as the mouse event it makes.
  static std::optional<std::string> mouseEvent(const std::string& command,
                                               const std::string& rest) {
    // Used twice, by validate to refuse a bad line and by programCommand to build the key. A click
    // takes two words and a wheel three, so `click 10 20 up` gives nothing.
    std::istringstream words(rest);
    std::string x, y, turn, extra;
    words >> x >> y >> turn >> extra;
    const auto px = parseWhole(x, 0, Framebuffer::kWidth - 1);
    const auto py = parseWhole(y, 0, Framebuffer::kHeight - 1);
    if (!px || !py || !extra.empty()) return std::nullopt;
    if (command == "click") {
      if (!turn.empty()) return std::nullopt;
      return keys::mouse(keys::MouseAction::Click, *px, *py);
    }
    if (turn != "up" && turn != "down") return std::nullopt;
    return keys::mouse(turn == "up" ? keys::MouseAction::WheelUp : keys::MouseAction::WheelDown,
                       *px, *py);
  }

  // "connect N", "send N TEXT", "read N", "close N": client N of the network control port.
  static bool parseNetCommand(const std::string& rest, std::string& verb, std::string& number,
                              std::string& text) {
    // The text of a `send` is what follows the second blank, later blanks included: `send 3 A B`
    // gives client 3 and `A B`. The other verbs allow no second blank, not even a trailing one.
    const std::size_t first = rest.find(' ');
    if (first == std::string::npos) return false;
    verb = rest.substr(0, first);
    const std::size_t second = rest.find(' ', first + 1);
    number = rest.substr(first + 1,
                         second == std::string::npos ? std::string::npos : second - first - 1);
    text = second == std::string::npos ? "" : rest.substr(second + 1);
    if (!parseWhole(number, 1, 1000)) return false;
    if (verb == "send") return second != std::string::npos;
    return (verb == "connect" || verb == "read" || verb == "close") && second == std::string::npos;
  }

  void netCommand(const std::string& rest) {
    std::string verb, number, text;
    parseNetCommand(rest, verb, number, text);
    const int client = *parseWhole(number, 1, 1000);
    VirtualNetworkPort& network = machine_->network();
    if (verb == "connect") {
      if (!network.connectClient(client)) out_ << "net " << client << " refused\n";
    } else if (verb == "send") {
      network.sendLine(client, text);
    } else if (verb == "read") {
      out_ << network.takeReceived(client);
    } else if (verb == "close") {
      network.closeClient(client);
    }
  }

  void queueKey(const std::string& key) {
    if (program_ == Program::Running) machine_->queueKey(key);
  }

  std::string rowText(int row) { return screenRowText(machine_->frame(), row); }

  void printRow(int row) {
    char number[8];
    std::snprintf(number, sizeof number, "%02d|", row);
    out_ << number << rowText(row) << "|\n";
  }

  void expect(const std::string& rest) {
    const std::size_t blank = rest.find(' ');
    const int row = *parseWhole(rest.substr(0, blank), 1, Framebuffer::kRows);
    const std::string text = rest.substr(blank + 1);
    // The text may stand anywhere in the row but must match in letter case and blanks.
    if (rowText(row).find(text) != std::string::npos) return;
    fail("expect", "\"" + text + "\"", row);
  }

  void expectBlank(int row) {
    if (rowText(row).find_first_not_of(' ') == std::string::npos) return;
    fail("blank", "a blank row", row);
  }

  // Reports on the output stream, with the row as it stands, and stops with status 1, which sets a
  // failed check apart from the 2 of a bad line.
  [[noreturn]] void fail(const char* command, const std::string& wanted, int row) {
    out_ << command << " failed at line " << lineNumber_ << ": wanted " << wanted << "\n";
    printRow(row);
    out_.flush();
    throw ScriptStop{1};
  }

  // "tone HZ DBFS", "silence", "unplug", "replug": the virtual sound input.
  void audioCommand(const std::string& rest, const std::string& line) {
    std::istringstream words(rest);
    std::string what, a, b, extra;
    words >> what >> a >> b >> extra;
    if (!extra.empty()) notUnderstood(line);
    const bool bare = a.empty() && b.empty();
    if (what == "tone" && parseNumber(a) && parseNumber(b) && *parseNumber(a) >= 0 &&
        *parseNumber(b) <= 0) {
      audio_.tone(*parseNumber(a), *parseNumber(b));
    } else if (what == "silence" && bare) {
      audio_.silence();
    } else if (what == "unplug" && bare) {
      audio_.unplug();
    } else if (what == "replug" && bare) {
      audio_.replug();
    } else {
      notUnderstood(line);
    }
  }

  // One line on a file of the recordings' folder, for scripts to check what was recorded.
  void printRecording(const std::string& name) {
    const std::string path = options_.recording.directory + "/" + name;
    SoundFileSummary summary;
    std::string error;
    if (options_.recording.directory.empty() || !readSoundFileSummary(path, summary, error)) {
      out_ << "no recording " << name << "\n";
      return;
    }
    // The comment reads "frequency 9580.00 kHz, ...".
    std::string frequency;
    const std::size_t at = summary.comment.find("frequency ");
    if (at != std::string::npos) {
      // 10 is the length of the word and its blank, and >> stops at the next blank, leaving
      // 9580.00 from the example. Without the word the field stays empty.
      std::istringstream(summary.comment.substr(at + 10)) >> frequency;
    }
    char text[96];
    // A rate of 0 gives 0.0 seconds instead of a division by zero; 96000 frames at 48000 give 2.0.
    std::snprintf(text, sizeof text, "seconds=%.1f rate=%d channels=%d peak_dbfs=%.1f ",
                  summary.rate > 0 ? static_cast<double>(summary.frames) / summary.rate : 0.0,
                  summary.rate, summary.channels, summary.peakDbfs);
    out_ << text << "title=" << summary.title << " frequency=" << frequency << "\n";
  }

  void printFile(const std::string& name) {
    std::string contents;
    // Read through disk_, not faultyDisk_, so faults set by the script do not touch this. A file
    // that cannot be read prints nothing.
    if (!disk_.read(name, contents, FileStore::kReadLimit)) return;
    for (const std::string& line : splitLines(contents)) out_ << line << "\n";
  }

  std::istream& script_;
  std::ostream& out_;
  std::ostream& err_;
  RunOptions options_;
  VirtualAudio audio_;
  int lineNumber_ = 0;
  double startTimeOfDay_ = 12 * 3600.0;
  sim::Model model_ = sim::Model::R8B;
  std::unique_ptr<sim::Receiver> radio_;
  std::vector<std::function<void(sim::Receiver&)>> radioSetup_;
  // The program's files are the folder's own; the script reads them as they are.
  Disk disk_;
  FaultyDisk faultyDisk_{disk_};
  // Declared after the receiver and the disk it is given, so it is destroyed before them.
  std::unique_ptr<VirtualMachine> machine_;
  Program program_ = Program::NotStarted;
  std::string pendingLine_;
  std::optional<int> stopStatus_;
};

}  // namespace

int runScript(std::istream& script, std::ostream& out, std::ostream& err) {
  return runScript(script, out, err, RunOptions{});
}

int runScript(std::istream& script, std::ostream& out, std::ostream& err,
              const RunOptions& options) {
  Runner runner(script, out, err, options);
  return runner.run();
}

}  // namespace talvor::runner
