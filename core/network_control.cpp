#include "core/network_control.h"

#include <algorithm>
#include <cmath>

#include "core/network_protocol.h"
#include "core/translator.h"
#include "radio/bounded_setting.h"
#include "radio/frequency_hz.h"
#include "radio/status_report.h"
#include "screen/status_display.h"
#include "text/numbers.h"

namespace talvor {

namespace {

constexpr double kClientRefreshPeriod = 1;
// A set is carried out, or answers a timeout, within this long.
constexpr double kSetTime = 1;
// The operator counts as typing for this long after a key: sets then get at most half of
// the time.
constexpr double kTypingWindow = 2;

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

bool NetworkControl::handleLine(int client, std::string& line) {
  NetworkPort& port = *program_.machine.network;
  const bool setLine = lineSetsReceiver(line);
  refusal_ = waitingSetAnswer(client, setLine);
  bool sets = setLine && program_.loop.networkAtPrompt && refusal_ == 0;
  // Another client's set, or a second one of this turn, waits for its own turn; gets are
  // answered at once, even inside a set's waits.
  if (sets && (client != turnClient_ || turnSetDone_ || inSet_)) return false;
  if (setLine) heldSince_.erase(client);
  if (!program_.loop.networkAtPrompt) refusal_ = kNetRejected;
  std::string rest;
  if (sets) {
    inSet_ = true;
    setDeadline_ = program_.machine.clock.elapsed() + kSetTime;
  }
  // A refused set answers alone, and the rest of its line waits for a turn.
  const bool oneSet = sets || (setLine && refusal_ != kNetRejected);
  const NetworkAnswer answer = answerNetworkLine(line, *this, oneSet ? &rest : nullptr);
  if (sets) {
    inSet_ = false;
    turnSetDone_ = true;
  }
  port.reply(client, answer.text);
  if (answer.close) {
    port.closeAfterReplies(client);
    return true;
  }
  if (rest.empty()) return true;
  line = rest;
  return false;
}

bool NetworkControl::replacesHeld(const std::string& held, const std::string& newer,
                                  std::string& heldAnswer) {
  // A tracker wants only its latest frequency: the one overtaken counts as done.
  if (!isPlainFrequencySet(held) || !isPlainFrequencySet(newer)) return false;
  heldAnswer = "RPRT 0\n";
  return true;
}

NetworkReading NetworkControl::reading() {
  NetworkReading r;
  const StatusReport& report = program_.report;
  // Scans clear the report between entries: the last valid one still holds.
  const std::string& window = isValidReport(report.window) ? report.window : report.lastValidWindow;
  r.frequencyHz = std::max(0LL, reportedFrequencyHz(window));
  r.mode = program_.radio.mode;
  r.passbandHz = passbandOf(program_.radio.bandwidth);
  r.vfo = program_.radio.vfo == "B" ? "VFOB" : "VFOA";
  r.strengthDb = strengthDb(program_.sUnits, program_.report.lastRawSignal);
  const SerialLink& link = program_.link;
  r.powered = !program_.loop.poweredOff && !link.powerOffSent() && isValidReport(window) &&
              report.lastByteTime > link.powerOnSentAt();
  return r;
}

int NetworkControl::setRefusal() {
  return inSet_ ? 0 : refusal_;
}

int NetworkControl::setFrequency(double hz) {
  if (PointerSetTarget* pointer = program_.loop.pointerTarget) {
    if (!pointer->moveTo(std::llround(hz))) return kNetOutOfRange;
    return pointer->refreshStatusLines() ? kNetOk : kNetTimeout;
  }
  return carryOut(tuningCodeForHz(std::llround(hz), program_.radio.units == "K"));
}

int NetworkControl::setMode(const std::string& mode, long passbandHz) {
  if (mode != program_.radio.mode) {
    const int error = carryOut(codeOf(mode));
    if (error != kNetOk) return error;
  }
  if (passbandHz != -1) {
    const long wanted = nearestPassband(mode, passbandHz);
    if (wanted != passbandOf(program_.radio.bandwidth))
      return carryOut(codeOf(bandwidthCommand(wanted)));
  }
  return kNetOk;
}

int NetworkControl::setVfo(char vfo) {
  return carryOut(codeOf(std::string("VFO ") + vfo));
}

int NetworkControl::carryOut(const std::string& code) {
  SerialLink& link = program_.link;
  Clock& clock = program_.machine.clock;
  if (code.empty()) return kNetOk;
  if (link.disconnected()) return kNetIoError;
  const double left = setDeadline_ - clock.elapsed();
  if (left <= 0) return kNetTimeout;
  if (!sendBoundedSetting(link, code, left)) return link.disconnected() ? kNetIoError : kNetTimeout;
  // In the pointer mode its own status lines are redrawn, not the status screen.
  if (PointerSetTarget* pointer = program_.loop.pointerTarget)
    return pointer->refreshStatusLines() ? kNetOk : kNetTimeout;
  program_.console.blankRow(22);
  double& giveUpAfter = program_.report.giveUpAfter;
  const double saved = giveUpAfter;
  giveUpAfter = std::max(kQuerySettle, setDeadline_ - clock.elapsed());
  const bool reported = refreshDisplay(program_);
  giveUpAfter = saved;
  if (!reported) return link.disconnected() ? kNetIoError : kNetTimeout;
  return kNetOk;
}

std::string NetworkControl::codeOf(const std::string& commandText) {
  LoopState& loop = program_.loop;
  const std::string savedCommand = loop.commandText;
  const std::string savedCode = loop.radioCode;
  const std::string code = MESSG(program_, commandText);
  loop.commandText = savedCommand;
  loop.radioCode = savedCode;
  return code;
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

int NetworkControl::waitingSetAnswer(int client, bool setLine) {
  if (!setLine || !program_.loop.networkAtPrompt) return 0;
  // Nothing can reach a device that has gone.
  if (program_.link.disconnected()) return kNetIoError;
  // The prompt is held by a receiver that has sent nothing for a second (a refresh waiting out
  // CTS, say): after its second the set answers a timeout rather than keep the client waiting.
  const double now = program_.machine.clock.elapsed();
  const double since = heldSince_.emplace(client, now).first->second;
  const bool prompting = inSet_ || turnClient_ >= 0;
  const bool silent = now - program_.report.lastByteTime >= kSetTime;
  if (!prompting && now - since >= kSetTime && silent) return kNetTimeout;
  return 0;
}

int NetworkControl::nextInTurn() const {
  const std::vector<int> holding = program_.machine.network->clientsHoldingLines();
  if (holding.empty()) return -1;
  for (int id : holding)
    if (id > lastServed_) return id;
  return holding.front();
}

// At COMMAND>: one client's set a pass, in turn, through the operator's own routines. The
// operator comes first: a key waiting is read before any set, and while the operator types,
// a set is followed by as long again without one.
void NetworkControl::serveAtPrompt() {
  Program& program = program_;
  NetworkPort* port = program.machine.network;
  LoopState& loop = program.loop;
  keepFreshForClients(program);
  if (!port || !loop.networkAtPrompt || inSet_ || turnClient_ >= 0) return;
  Clock& clock = program.machine.clock;
  const double now = clock.elapsed();
  const bool typing = now - loop.lastKeyAt < kTypingWindow;
  if (program.machine.keyboard.keyWaiting() || (typing && now < loop.networkServeAt)) return;
  const int client = nextInTurn();
  loop.networkServeAt = 0;
  if (client < 0) return;
  turnClient_ = client;
  turnSetDone_ = false;
  port->offerHeldLines(client);
  turnClient_ = -1;
  lastServed_ = client;
  // More sets waiting: the next pass serves them, after a pause as long as this one while
  // the operator types.
  if (!port->clientsHoldingLines().empty()) {
    const double end = clock.elapsed();
    loop.networkServeAt = end - loop.lastKeyAt < kTypingWindow ? end + (end - now) : end;
  }
}

void setNetworkPrompt(Program& program, bool atPrompt) {
  program.loop.networkAtPrompt = atPrompt;
  if (!atPrompt) program.display.refreshCap = 0;
}

void keepFreshForClients(Program& program) {
  const NetworkPort* port = program.machine.network;
  program.display.refreshCap =
      program.loop.networkAtPrompt && port && port->hasClients() ? kClientRefreshPeriod : 0;
}

}  // namespace talvor
