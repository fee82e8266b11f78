/*
 * Sends the receiver's command codes over the link, one function for each operation, and paces
 * them with waits. Commands that need a pause go through sendSettled; queries then either read the
 * answer at once or leave it in the link for a later call, as requestReport does for takeReport.
 * No state is kept here: an open link is passed in, and whether a block store has broken is asked
 * of it.
 */
#include "radio/receiver_commands.h"

#include "radio/status_report.h"

namespace talvor {

namespace {
// Blocks for the whole settle time, so a reader called next finds what arrived meanwhile, and the
// next command does not follow too closely.
void sendSettled(SerialLink& link, const std::string& code, double settle) {
  link.sendCommand(code);
  link.SSLEEP(settle);
}

// Does not wait by itself, so the settle must come first. The arrival time GETDATA gives is
// dropped.
std::string replyAfter(SerialLink& link) {
  std::string reply;
  double lastByteTime = 0;
  if (link.dataWaiting()) link.GETDATA(reply, lastByteTime);
  return reply;
}
}  // namespace

void relayCode(SerialLink& link, const std::string& code, double settle) {
  sendSettled(link, code, settle);
}

void relayCodeAtOnce(SerialLink& link, const std::string& code) {
  link.sendCommand(code);
}

void relayKeys(SerialLink& link, const std::string& keys) {
  link.sendRaw(keys);
}

std::string relayQuery(SerialLink& link, const std::string& code) {
  sendSettled(link, code, kQuerySettle);
  return replyAfter(link);
}

bool takeReport(SerialLink& link, const StatusDecodeTable& table, StatusReport& report,
                RadioState& radio) {
  report.valid = true;
  if (link.dataWaiting()) link.GETDATA(report.window, report.lastByteTime);
  // Nothing is decoded from a bad window, so the radio state keeps its earlier values. The new
  // request has settled by the return, and its answer is for the next call to take.
  if (!isValidReport(report.window)) {
    report.valid = false;
    requestReport(link);
    return false;
  }
  decodeReport(table, report, radio);
  return true;
}

void requestReport(SerialLink& link) {
  sendSettled(link, "RA", kQuerySettle);
}

void requestReportAtOnce(SerialLink& link) {
  link.sendCommand("RA");
}

void requestSignalLevel(SerialLink& link) {
  sendSettled(link, "RSS", kQuerySettle);
}

void requestLevelStream(SerialLink& link) {
  link.sendCommand("RSSF");
}

void requestScanFrequency(SerialLink& link) {
  sendSettled(link, "RF", kQuerySettle);
}

std::string requestIdentity(SerialLink& link) {
  return relayQuery(link, "ID");
}

std::string requestScanList(SerialLink& link) {
  sendSettled(link, "RSL", kQuerySettle);
  return link.readWholeBuffer();
}

void tune(SerialLink& link, const std::string& tuningCode) {
  link.sendCommand(tuningCode);
}

void setUnits(SerialLink& link, const std::string& units, double settle) {
  // Anything but "K" selects megahertz.
  sendSettled(link, units == "K" ? "SK" : "SM", settle);
}

void selectVfo(SerialLink& link, const std::string& vfo) {
  sendSettled(link, "V" + vfo, kSettingSettle);
}

void reportChanges(SerialLink& link) {
  link.sendCommand("OO");
}

void lockPanel(SerialLink& link) {
  link.sendCommand("LO");
}

void releaseAfterScan(SerialLink& link) {
  // Each code gets its own pause before the next goes out.
  for (const char* code : {"R", "OF", "LF"}) {
    link.sendCommand(code);
    link.DEEPSLP(kQuerySettle);
  }
}

void startScan(SerialLink& link) {
  link.sendCommand("SCO");
}

void startScanStepUp(SerialLink& link) {
  link.sendCommand("SCO");
  link.sendCommand("U");
}

void stopScan(SerialLink& link) {
  link.sendCommand("SCF");
}

void stopScanFirmly(SerialLink& link) {
  for (int i = 0; i < 3; ++i) {
    link.sendCommand("SCF");
    link.DEEPSLP(kStopSettle);
  }
}

void setScanLimitA(SerialLink& link) {
  setScanLimit(link, "SA");
}

void setScanLimitB(SerialLink& link) {
  setScanLimit(link, "SB");
}

void setScanLimit(SerialLink& link, const std::string& limitCode) {
  sendSettled(link, limitCode, kQuerySettle);
}

void selectScanType(SerialLink& link, const std::string& type) {
  // Any type other than "MEM" and "LIST" falls through to "S3".
  sendSettled(link, type == "MEM" ? "S1" : type == "LIST" ? "S2" : "S3", kQuerySettle);
}

void selectScanResume(SerialLink& link, const std::string& resume) {
  // Any other text than "SEEK" and "TIME" selects "S6".
  sendSettled(link, resume == "SEEK" ? "S4" : resume == "TIME" ? "S5" : "S6", kQuerySettle);
}

void selectCarrierScan(SerialLink& link) {
  // Goes without a wait; the one settle after "S6" serves both codes.
  link.sendCommand("S3");
  sendSettled(link, "S6", kQuerySettle);
}

void setScanResolution(SerialLink& link, const std::string& resolutionCode, double codeSettle,
                       double stopSettle) {
  link.sendCommand(resolutionCode);
  link.DEEPSLP(codeSettle);
  link.sendCommand("SCF");
  link.DEEPSLP(stopSettle);
}

void sendScanResolution(SerialLink& link, const std::string& resolutionCode) {
  link.sendCommand(resolutionCode);
}

void recallChannel(SerialLink& link, const std::string& channel) {
  sendSettled(link, "C" + channel, kSettingSettle);
}

void beginChannelStore(SerialLink& link) {
  sendSettled(link, "PR", kSettingSettle);
}

void storeInChannel(SerialLink& link, const std::string& channel) {
  sendSettled(link, channel, kSettingSettle);
}

// Only asks and waits. The block stays in the link for the caller to read.
void requestMemoryBlock(SerialLink& link, const std::string& first, const std::string& last) {
  link.sendCommand("BR" + first + "," + last);
  link.DEEPSLP(kSlowSettle);
}

bool beginBlockStore(SerialLink& link, const std::string& firstChannel) {
  // Opened before the first byte goes, so that the check on return covers the "BS" command as
  // well. On false the caller should send no bytes and go on to endBlockStore.
  link.openBlockStore();
  sendSettled(link, "BS" + firstChannel, kQuerySettle);
  return !link.blockStoreBroken();
}

bool sendStoreByte(SerialLink& link, char byte, double gap) {
  // Built by count, so a zero byte is sent as well; a string made from a character pointer would
  // end at it.
  link.sendRaw(std::string(1, byte));
  link.SSLEEP(gap);
  return !link.blockStoreBroken();
}

void endBlockStore(SerialLink& link) {
  // The closing brace is held back from a broken store, but the link's store is closed in both
  // cases, so each beginBlockStore needs this call.
  if (!link.blockStoreBroken()) sendSettled(link, "}", kQuerySettle);
  link.closeBlockStore();
}

void sendChannelSetting(SerialLink& link, const std::vector<int>& bytes, double gap) {
  link.sendRaw("Q");
  link.SSLEEP(gap);
  for (int byte : bytes) {
    // Each value is narrowed to a single byte, so it has to fit in 8 bits.
    link.sendRaw(std::string(1, static_cast<char>(byte)));
    link.SSLEEP(gap);
  }
  // sendRaw adds no line end, so the carriage return is sent by hand, followed by a wait of three
  // seconds.
  link.sendRaw("\r");
  link.SSLEEP(3);
}

void powerOn(SerialLink& link) {
  sendSettled(link, "PO", kQuerySettle);
  sendSettled(link, "PO", kQuerySettle);
}

void powerOff(SerialLink& link, double settle) {
  sendSettled(link, "PF", settle);
}

// Without an answer `reply` stays as the caller passed it, so an empty string going in tells
// silence from a reply.
void wakeUp(SerialLink& link, std::string& reply) {
  for (const char* code : {"PO", "PO", "OF", "CTF"}) sendSettled(link, code, kSettingSettle);
  sendSettled(link, "ID", 1.0);
  double lastTime = 0;
  if (link.dataWaiting()) link.GETDATA(reply, lastTime);
}

void setRelayBreak(SerialLink& link, bool on) {
  sendSettled(link, on ? "TSO" : "TSF", kSettingSettle);
}

void setTapeRelay(SerialLink& link, bool on) {
  sendSettled(link, on ? "TO" : "TF", kQuerySettle);
}

}  // namespace talvor
