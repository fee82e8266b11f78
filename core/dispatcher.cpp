/*
 * Carries out one typed command and says whether the loop goes on. END, EXIT and SHELL are handled
 * at once; other text goes to MESSG, and a non-empty code from it is sent to the receiver. An
 * empty code passes the text on to the rows of dispatchOwnCommand. Handlers share LoopState, where
 * commandText and radioCode are set before the routines that use them run, and many blank a
 * message row and refresh the display before printing their result.
 */
#include "core/dispatcher.h"

#include "channels/memory_commands.h"
#include "clock/clock_commands.h"
#include "clock/schedule.h"
#include "core/command_shell.h"
#include "core/not_available.h"
#include "core/translator.h"
#include "radio/receiver_commands.h"
#include "radio/s_meter.h"
#include "record/recorder.h"
#include "scan/scan_start_command.h"
#include "scan/special_commands.h"
#include "screen/line_editor.h"
#include "screen/status_display.h"
#include "spectrum/spectrum.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

// The receiver's range, and how long the prompt shows that a frequency lies outside it.
constexpr float kLowestMhz = 0.1f;
constexpr float kHighestMhz = 30;
constexpr double kOutOfRangeShown = 2;

// A prefix test with no word boundary: "SPEC" also accepts "SPECTRUM" and "SPECIAL". A new row for
// a longer command must stand above a prefix that would take it.
bool beginsWith(std::string_view command, std::initializer_list<std::string_view> starts) {
  for (std::string_view start : starts)
    if (command.starts_with(start)) return true;
  return false;
}

void shutDown(Program& program) {
  tapeRelayOff(program);
  program.link.closeLink();
  program.console.setTextScreen();
  program.link.SSLEEP(3);
}

// The inner call passes the link, so it reaches the receiver's powerOff and not this function. It
// needs the link, which is why closeLink comes last.
void powerOff(Program& program) {
  tapeRelayOff(program);
  powerOff(program.link);
  program.loop.poweredOff = true;
  program.link.closeLink();
}

// S1 to S3 set what is scanned, S4 to S6 how the scan resumes; each group leaves the other's
// setting alone. Other codes, the empty one included, change nothing.
void noteScanChoice(const LoopState& loop, ScanSettings& scan) {
  const std::string& code = loop.radioCode;
  if (code == "S1") scan.scanType = "MEM";
  if (code == "S2") scan.scanType = "LIST";
  if (code == "S3") scan.scanType = "A-B";
  if (code == "S4") scan.scanResume = "SEEK";
  if (code == "S5") scan.scanResume = "TIME";
  if (code == "S6") scan.scanResume = "CARR";
}

// The store is begun on the link before the channel is asked for, and storeInChannel completes it;
// keep the two calls around the prompt in this order.
void storeChannel(Program& program) {
  beginChannelStore(program.link);
  const std::string channel = INNER(program, "CHANNEL>", 21, 12);
  program.console.blankRow(21);
  storeInChannel(program.link, channel);
  program.console.blankRow(22);
  refreshDisplay(program);
}

void identify(Program& program) {
  // A reference into LoopState: the reply stays there until commandLoop clears it on the next
  // pass.
  std::string& reply = program.loop.replyText;
  reply = requestIdentity(program.link);
  program.console.blankRow(22);
  refreshDisplay(program);
  program.console.printAt(21, 12, "ID: " + reply);
}

void reportScanList(Program& program) {
  std::string& reply = program.loop.replyText;
  reply = requestScanList(program.link);
  program.console.blankRow(22);
  refreshDisplay(program);
  // "SCAN LIST: " is 11 characters from column 12, so the list starts at column 23. The second row
  // uses the same column and has room for 80 - 23 + 1 = 58 characters.
  program.console.printAt(21, 12, "SCAN LIST: " + reply.substr(0, 30));
  // The rest goes under the start of the list, cut at the end of the row: leftover bytes
  // in the buffer must not run over the summary panel or scroll the screen.
  if (reply.size() > 30) program.console.printAt(22, 23, reply.substr(30, 80 - 23 + 1));
}

void relayBreakOff(Program& program) {
  setRelayBreak(program.link, false);
}
void relayBreakOn(Program& program) {
  setRelayBreak(program.link, true);
}

// Also answers an empty line, so Enter alone refreshes the status.
void reportStatus(Program& program) {
  program.console.blankRow(22);
  refreshDisplay(program);
}

// The receiver drops a frequency it cannot take without a word: the command has gone out,
// and the operator is told while the prompt waits for the next one.
void noteFrequencyOutOfRange(Program& program) {
  const std::string& code = program.loop.radioCode;
  // FR begins with F but is not treated as a frequency.
  if (code.size() < 2 || code[0] != 'F' || code == "FR") return;
  const float value = textToNumber(code.substr(1));
  // With units other than "M" the number is in kHz: "F7200" gives 7.2 MHz, "F31000" gives 31 and
  // brings up the notice.
  const float mhz = program.radio.units == "M" ? value : value / 1000;
  // The small margin keeps the limits themselves in range despite float rounding.
  if (mhz >= kLowestMhz - 1e-6f && mhz <= kHighestMhz + 1e-6f) return;
  program.console.printAt(22, 12, "FREQUENCY OUT OF RANGE (0.1 - 30 MHZ)");
  program.display.promptNoticeRow = 22;
  // Sets a deadline instead of waiting, so the prompt can return at once.
  program.display.promptNoticeUntil = program.machine.clock.elapsed() + kOutOfRangeShown;
}

// Unlike the frequency notice, this holds up the loop for up to two seconds. A key cuts the wait
// short and is kept for the next prompt.
void unrecognized(Program& program) {
  Console& console = program.console;
  console.printAt(21, 12, "UNRECOGNIZED COMMAND");
  console.pauseOrKey(2);
  console.blankRow(21);
  console.blankRow(22);
  refreshDisplay(program);
}

using Handler = void (*)(Program&);

AfterCommand handledBy(Handler handler, Program& program) {
  handler(program);
  return AfterCommand::NextPass;
}

// The rows after the translator, tried in order.
AfterCommand dispatchOwnCommand(Program& program) {
  LoopState& loop = program.loop;
  // A copy, because the STORE MEM and READ MEM rows overwrite loop.commandText.
  const std::string command = loop.commandText;

  // The translator has set the rate already.
  if (beginsWith(command, {"REFRESH", "RRATE"})) return AfterCommand::NextPass;
  if (isOneOf(command, {"POWER OFF", "PF"})) {
    powerOff(program);
    return AfterCommand::EndProgram;
  }
  if (isOneOf(command, {"POWER ON", "PO"})) {
    // Set by hand: the translator gave no code for this command, and sendTranslatedCode sends
    // whatever radioCode holds.
    loop.radioCode = "PO";
    return handledBy(sendTranslatedCode, program);
  }
  if (beginsWith(command, {"STORE MEM"}) || command == "BS") {
    // The long form is replaced by the short one, so the handler finds a single spelling in
    // commandText.
    loop.commandText = "BS";
    return handledBy(storeMemoryCommand, program);
  }
  if (beginsWith(command, {"READ MEM"}) || command == "BR") {
    loop.commandText = "BR";
    return handledBy(readMemoryCommand, program);
  }
  if (beginsWith(command, {"STORE CH", "PR"})) return handledBy(storeChannel, program);
  if (command == "ID") return handledBy(identify, program);
  if (isOneOf(command, {"", "RA", "REPORT"})) return handledBy(reportStatus, program);
  if (beginsWith(command, {"SIG"}) || isOneOf(command, {"RSS", "RSSS"}))
    return handledBy(signalStrengthCommand, program);
  if (isOneOf(command, {"REPORT LIST", "RSL"})) return handledBy(reportScanList, program);
  if (isOneOf(command, {"SCAN", "SCAN START", "SCO"})) return handledBy(scanStartCommand, program);
  if (isOneOf(command, {"RELAY BREAK OFF", "TSF"})) return handledBy(relayBreakOff, program);
  if (isOneOf(command, {"RELAY BREAK ON", "TSO"})) return handledBy(relayBreakOn, program);
  if (beginsWith(command, {"TL", "TU"})) return handledBy(TIMECMD, program);
  if (beginsWith(command, {"T1", "T2"})) return handledBy(timerTimeCommand, program);
  // "TIMER 1" has 7 characters, so the limit allows one more; a longer text such as "TIMER 1 ON"
  // does not match here.
  if (beginsWith(command, {"TIMER 1", "TIMER 2"}) && command.size() <= 8)
    return handledBy(timerPairQuery, program);
  if (isOneOf(command, {"SET TIME", "TIME"})) return handledBy(SETTIME, program);
  if (beginsWith(command, {"SCHED"})) return handledBy(scheduleCommand, program);
  if (beginsWith(command, {"SPEC"})) return handledBy(spectrumCommand, program);
  if (isOneOf(command, {"SCAN A-B SPECIAL", "SCNAB"})) return handledBy(abSpecialCommand, program);
  if (isOneOf(command, {"SCAN LIST SPECIAL", "SCNL"}))
    return handledBy(listSpecialCommand, program);
  if (isOneOf(command, {"SCAN FREQ SPECIAL", "SCNF"}))
    return handledBy(freqSpecialCommand, program);
  if (isOneOf(command, {"CHANNEL DATA", "CHD"})) return handledBy(channelDataCommand, program);
  if (command == "BACKUP") return handledBy(backupCommand, program);
  if (beginsWith(command, {"GO"})) return handledBy(goCommand, program);
  return handledBy(unrecognized, program);
}

}  // namespace

void sendTranslatedCode(Program& program) {
  relayCode(program.link, program.loop.radioCode);
  program.console.blankRow(22);
  refreshDisplay(program);
}

AfterCommand dispatchCommand(Program& program) {
  LoopState& loop = program.loop;
  if (isOneOf(loop.commandText, {"END", "EXIT"})) {
    shutDown(program);
    return AfterCommand::EndProgram;
  }
  if (loop.commandText == "SHELL") {
    commandShell(program);
    return AfterCommand::NextPass;
  }
  // radioCode is replaced for every command that gets this far, so no code from an earlier one can
  // be sent again.
  loop.radioCode = MESSG(program, loop.commandText);
  noteScanChoice(loop, program.scan);
  if (!loop.radioCode.empty()) {
    // The recording follows the tape relay as the operator sets it, from the moment the
    // command is given.
    if (loop.radioCode == "TF") tapeRelayOff(program);
    if (loop.radioCode == "TO") tapeRelayOn(program, takeFromReport(program));
    sendTranslatedCode(program);
    if (loop.radioCode == "TO") showRecordingTrouble(program);
    // Must follow sendTranslatedCode, which blanks row 22, where this notice is printed.
    noteFrequencyOutOfRange(program);
    return AfterCommand::NextPass;
  }
  return dispatchOwnCommand(program);
}

}  // namespace talvor
