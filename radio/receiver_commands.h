// The program's side of the conversation with the receiver: one operation for each exchange,
// with the settle time the receiver needs after it and the reply where there is one. Every
// command the program sends goes out through here; the link below only carries the bytes.
// Where the wait after a command differs from one mode to the next, the operation sends and
// the caller waits as its mode needs.
#pragma once

#include <string>
#include <vector>

#include "link/serial_link.h"
#include "state/radio_state.h"

namespace talvor {

// Codes the operator typed, passed on as they are: settled, or at once, or as bare keys
// without the line end (the receiver's own up and down while it scans).
void relayCode(SerialLink& link, const std::string& code, double settle = kQuerySettle);
void relayCodeAtOnce(SerialLink& link, const std::string& code);
void relayKeys(SerialLink& link, const std::string& keys);
// A typed query: its reply, read after the settle time ("" when none came).
std::string relayQuery(SerialLink& link, const std::string& code);

// The status report waiting in the link, decoded into the report and the radio state; when
// none is there whole, it is asked for again and false returned (`report.valid` says which).
bool takeReport(SerialLink& link, const StatusDecodeTable& table, StatusReport& report,
                RadioState& radio);
// The status report ("RA"), and the signal level alone ("RSS"), asked for and settled.
void requestReport(SerialLink& link);
void requestReportAtOnce(SerialLink& link);
void requestSignalLevel(SerialLink& link);
// Signal levels without end ("RSSF"), as a sweep reads them.
void requestLevelStream(SerialLink& link);
// Which frequency the scan's steps are at ("RF"), settled.
void requestScanFrequency(SerialLink& link);
// The receiver's identity ("ID"), after the query settle.
std::string requestIdentity(SerialLink& link);
// The scan list ("RSL"): every byte that came after the settle, as it may run past the
// report window.
std::string requestScanList(SerialLink& link);

// Tuning: the code as tuningCommand or tuningCode builds it.
void tune(SerialLink& link, const std::string& tuningCode);
// Frequencies shown and sent in MHz ("M") or kHz, settled.
void setUnits(SerialLink& link, const std::string& units, double settle);
// The active VFO ("A" or "B"), settled.
void selectVfo(SerialLink& link, const std::string& vfo);
// The receiver reports every change by itself ("OO").
void reportChanges(SerialLink& link);
// The front panel locked ("LO") while a scan runs.
void lockPanel(SerialLink& link);
// The front panel back, the reports and the scan's memory tune off ("R", "OF", "LF").
void releaseAfterScan(SerialLink& link);

// The receiver's own scan: started, one step up ("U" after the start), stopped once, or
// stopped firmly (three times, 0.33 s apart).
void startScan(SerialLink& link);
void startScanStepUp(SerialLink& link);
void stopScan(SerialLink& link);
void stopScanFirmly(SerialLink& link);
// The present frequency taken as limit A or B ("SA", "SB"), settled.
void setScanLimitA(SerialLink& link);
void setScanLimitB(SerialLink& link);
// The limit named by its code ("SA" or "SB"), settled.
void setScanLimit(SerialLink& link, const std::string& limitCode);
// The scan's type ("MEM", "LIST" or "A-B": "S1" to "S3") and how it resumes ("SEEK", "TIME"
// or "CARR": "S4" to "S6"), settled.
void selectScanType(SerialLink& link, const std::string& type);
void selectScanResume(SerialLink& link, const std::string& resume);
// A-B scanning in carrier mode ("S3", "S6"), settled.
void selectCarrierScan(SerialLink& link);
// The resolution code to a started scan, then the scan stopped: the resolution's settle after
// the code, the stop's after the stop.
void setScanResolution(SerialLink& link, const std::string& resolutionCode, double codeSettle,
                       double stopSettle);
// The resolution code alone, as a started scan takes it.
void sendScanResolution(SerialLink& link, const std::string& resolutionCode);

// Channels: one recalled ("C" + number), the present settings stored in one ("PR", then the
// number typed), a block of them read ("BR first,last"), and the block store ("BS first",
// bytes, "}"). The store's start and bytes are false once a device that went has broken it:
// nothing more of it goes, and its end only closes it.
void recallChannel(SerialLink& link, const std::string& channel);
void beginChannelStore(SerialLink& link);
void storeInChannel(SerialLink& link, const std::string& channel);
void requestMemoryBlock(SerialLink& link, const std::string& first, const std::string& last);
bool beginBlockStore(SerialLink& link, const std::string& firstChannel);
bool sendStoreByte(SerialLink& link, char byte, double gap);
void endBlockStore(SerialLink& link);
// A whole channel setting at once: "Q", the setting bytes `gap` apart, the line end.
void sendChannelSetting(SerialLink& link, const std::vector<int>& bytes, double gap);

// Power: on (twice, as the receiver may miss the first), off.
void powerOn(SerialLink& link);
void powerOff(SerialLink& link, double settle = kSettingSettle);
// The wake-up of a receiver just connected: on twice, reports and memory tune off, then its
// identity; `reply` gets what it answered.
void wakeUp(SerialLink& link, std::string& reply);
// The timers' relay break ("TSF", "TSO"), settled.
void setRelayBreak(SerialLink& link, bool on);
// The timers' tape relay ("TO", "TF"), settled as a query.
void setTapeRelay(SerialLink& link, bool on);

}  // namespace talvor
