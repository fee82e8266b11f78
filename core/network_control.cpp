/*
 * Turns client lines into reads of the program's state or into commands run through the operator's
 * own translator and sender. A line enters at handleLine and goes to answerNetworkLine, which
 * calls back into reading() or the set methods, and those share run(). Three LoopState flags,
 * networkAtPrompt, networkDraining and networkInSet, decide whether a set line is held, carried
 * out or refused. attachNetworkControl has to come first, because it registers the object with the
 * port and as the prompt service.
 */
#include "core/network_control.h"

#include <cmath>

#include "core/dispatcher.h"
#include "core/network_protocol.h"
#include "core/translator.h"
#include "radio/status_report.h"
#include "text/numbers.h"

namespace talvor {

namespace {

constexpr double kClientRefreshPeriod = 1;

long passbandOf(const std::string& bandwidth) {
  // Rounding absorbs the binary error of a decimal fraction, so "2.3" gives 2300.
  return std::lround(textToNumber(bandwidth) * 1000);
}

std::string bandwidthCommand(long passband) {
  switch (passband) {
    case 500:
      return "BW 0.5";
    case 1800:
      return "BW 1.8";
    case 2300:
      return "BW 2.3";
    case 4000:
      return "BW 4.0";
    // nearestPassband can return five widths and four have a case above, so 6000 lands here.
    default:
      return "BW 6.0";
  }
}

// dB relative to S9 for a raw level: 6 dB a unit below S9, the table's "+dB" rows above.
int strengthDb(const SUnitTable& table, int raw) {
  // The last row whose raw value is reached counts; a level below them all stays at row 0 and
  // gives (0 - 8) * 6 = -48.
  int row = 0;
  for (int i = 0; i < static_cast<int>(table.size()); ++i)
    if (static_cast<float>(raw) >= table[static_cast<std::size_t>(i)].raw) row = i;
  if (row <= 8) return (row - 8) * 6;
  const float above = textToNumber(table[static_cast<std::size_t>(row)].label);
  return above > 0 ? static_cast<int>(std::lround(above)) : (row - 8) * 10;
}

}  // namespace

NetworkControl::NetworkControl(Program& program) : program_(program) {}

bool NetworkControl::handleLine(int client, const std::string& line) {
  NetworkPort& port = *program_.machine.network;
  const bool sets = lineSetsReceiver(line);
  LoopState& net = program_.loop;
  // False leaves the line held: at the prompt a set waits for serveAtPrompt to drain, and for any
  // set already running. Away from the prompt networkInSet becomes false, so the set is answered
  // with kNetRejected.
  if (sets && net.networkAtPrompt && !(net.networkDraining && !net.networkInSet)) return false;
  net.networkInSet = sets && net.networkAtPrompt;
  const NetworkAnswer answer = answerNetworkLine(line, *this);
  net.networkInSet = false;
  port.reply(client, answer.text);
  if (answer.close) port.closeAfterReplies(client);
  return true;
}

NetworkReading NetworkControl::reading() {
  NetworkReading r;
  const StatusReport& report = program_.report;
  const std::string& window = report.valid ? report.window : report.lastValidWindow;
  const float value = textToNumber(reportCharacters(window, 13, 8));
  const bool kilohertz = reportCharacters(window, 22, 1) == "k";
  // As a float 14.2 is about 14.1999998; scaling in double and rounding brings back 14200000 Hz.
  r.frequencyHz = std::llround(static_cast<double>(value) * (kilohertz ? 1e3 : 1e6));
  r.mode = program_.radio.mode;
  r.passbandHz = passbandOf(program_.radio.bandwidth);
  r.vfo = program_.radio.vfo == "B" ? "VFOB" : "VFOA";
  r.strengthDb = strengthDb(program_.sUnits, program_.report.lastRawSignal);
  r.powered = !program_.loop.poweredOff && !window.empty();
  return r;
}

bool NetworkControl::setsTaken() {
  return program_.loop.networkInSet;
}

int NetworkControl::setFrequency(double hz) {
  const double value = program_.radio.units == "K" ? hz / 1e3 : hz / 1e6;
  run("F" + numberToText(static_cast<float>(value)));
  return kNetOk;
}

int NetworkControl::setMode(const std::string& mode, long passbandHz) {
  if (mode != program_.radio.mode) run(mode);
  if (passbandHz != -1) {
    const long wanted = nearestPassband(mode, passbandHz);
    // Compared after the mode command has run, so a bandwidth that is already right is not sent
    // again.
    if (wanted != passbandOf(program_.radio.bandwidth)) run(bandwidthCommand(wanted));
  }
  return kNetOk;
}

int NetworkControl::setVfo(char vfo) {
  run(std::string("VFO ") + vfo);
  return kNetOk;
}

// The command as if the operator had typed it, without touching what the operator is
// typing meanwhile.
void NetworkControl::run(const std::string& commandText) {
  LoopState& loop = program_.loop;
  const std::string savedCommand = loop.commandText;
  const std::string savedCode = loop.radioCode;
  // sendTranslatedCode works on the loop's own radioCode, so the operator's value is lent out and
  // put back below.
  loop.radioCode = MESSG(program_, commandText);
  if (!loop.radioCode.empty()) sendTranslatedCode(program_);
  loop.commandText = savedCommand;
  loop.radioCode = savedCode;
}

std::unique_ptr<NetworkControl> attachNetworkControl(Program& program) {
  if (!program.machine.network) return nullptr;
  auto control = std::make_unique<NetworkControl>(program);
  // The port and the loop keep plain pointers, so the caller must hold the returned object while
  // they are in use.
  program.machine.network->setHandler(control.get());
  program.loop.promptService = control.get();
  return control;
}

NetworkControl::~NetworkControl() {
  if (program_.machine.network) program_.machine.network->setHandler(nullptr);
  if (program_.loop.promptService == this) program_.loop.promptService = nullptr;
}

// At COMMAND>: runs the set commands that clients sent, through the operator's own routines.
void NetworkControl::serveAtPrompt() {
  Program& program = program_;
  NetworkPort* port = program.machine.network;
  LoopState& net = program.loop;
  program.display.refreshCap =
      net.networkAtPrompt && port && port->hasClients() ? kClientRefreshPeriod : 0;
  if (!port || !net.networkAtPrompt || net.networkDraining) return;
  // The flag opens handleLine to set lines and stops a nested call from draining again.
  net.networkDraining = true;
  port->offerHeldLines();
  net.networkDraining = false;
}

void setNetworkPrompt(Program& program, bool atPrompt) {
  program.loop.networkAtPrompt = atPrompt;
  if (!atPrompt) program.display.refreshCap = 0;
}

}  // namespace talvor
