// What the receiver does with each command line and step key: the dispatch, the queries,
// clocks, scans and memories.
#include <string_view>

#include "sim/command_text.h"
#include "sim/emulator.h"
#include "sim/status_report.h"

namespace sim {

// Steps and setting frames are logged here, before their handlers run, because workingSettings()
// appends its refusal to the newest log entry. Lines and block frames are logged further down,
// where their outcome is known.
void Emulator::act(const Frame& frame, double t) {
  switch (frame.kind) {
    case Frame::Kind::Line:
      command(frame.text, t);
      return;
    case Frame::Kind::Step:
      log(frame.text);
      step(frame.text == "U" ? 1 : -1);
      return;
    case Frame::Kind::Setting:
      log("Q" + printable(std::string(frame.bytes.begin(), frame.bytes.end())));
      workingSettings(frame.bytes, t);
      return;
    case Frame::Kind::BlockPass:
      blockPass();
      return;
    case Frame::Kind::BlockRecord:
      blockRecord(frame);
      return;
    case Frame::Kind::BlockEnd:
      blockEnd();
      return;
  }
}

void Emulator::command(const std::string& text, double t) {
  // While off, only the exact text "PO" has an effect; everything else is logged and dropped.
  if (!powered_) {
    if (text == "PO") {
      powered_ = true;
      log("PO");
    } else {
      log(printable(text) + " (off: ignored)");
    }
    return;
  }
  if (storePending_) {
    // Cleared before the line is looked at, so PR waits for one line only. PR followed by "12"
    // stores in channel 12.
    storePending_ = false;
    if (readWholeNumber(text)) {
      storeTo(text);
      return;
    }
    // Not a channel number: the store is given up and the line is a command of its own.
  }
  if (text == "PF") {
    log("PF");
    // The result is ignored: with the power going off, scanStopped() is not called. Block reads
    // still waiting are dropped as well, so none is sent after a later PO.
    haltScan();
    powered_ = false;
    blockReads_.clear();
    line_.cut(t);
    return;
  }
  if (text == "PO") {
    log("PO");
    return;
  }
  // Logged before the handlers run, since they append their refusals to this entry.
  log(printable(text));
  // The first handler that returns true ends the search, so the order matters: setting() matches
  // whole codes and must come before the handlers that match prefixes, or "FR" could be taken for
  // a frequency. A handler returns true for a command it knows even when it refuses the value;
  // false means the code is not its own.
  if (setting(text) || panelControl(text, t) || query(text, t) || clockCommand(text, t) ||
      scanCommand(text, t) || memoryCommand(text, t)) {
    return;
  }
  log_.back() += " (unknown: ignored)";
}

bool Emulator::query(const std::string& text, double t) {
  if (text == "RA") {
    answer(statusReport(radio_, scan_.scanning(), signalNow(t)), t);
  } else if (text == "RSS") {
    answer(hexByte(signalNow(t)), t);
  } else if (text == "ID") {
    answer(model_ == Model::R8B ? "R8B" : "R8A", t);
  } else if (text == "RSL") {
    // An empty list sends no answer, yet the command still counts as known.
    if (!scanList_.empty()) answer(scanList_, t);
  } else {
    return false;
  }
  return true;
}

bool Emulator::clockCommand(const std::string& text, double t) {
  if (startsWith(text, "TL") || startsWith(text, "TU")) {
    ReceiverClock& clock = text[1] == 'L' ? localClock_ : utcClock_;
    // The bare code asks for the time, and anything after it sets the clock: "TL" answers,
    // "TL123000" sets 12:30:00.
    if (text.size() == 2) {
      answer(clock.text(t), t);
    } else if (!clock.set(std::string_view(text).substr(2), t)) {
      log_.back() += " (invalid: ignored)";
    }
    return true;
  }
  if (text.size() >= 3 && (startsWith(text, "T1") || startsWith(text, "T2")) &&
      (text[2] == 'O' || text[2] == 'F')) {
    // Follows the order of TimerTime: T1O gives 0, T1F 1, T2O 2 and T2F 3. Reordering that enum
    // would set the wrong time.
    const int index = (text[1] - '1') * 2 + (text[2] == 'F' ? 1 : 0);
    const auto which = static_cast<TimerTime>(index);
    if (text.size() == 3) {
      answer(timers_.text(which), t);
    } else if (!timers_.set(which, std::string_view(text).substr(3))) {
      log_.back() += " (invalid: ignored)";
    }
    return true;
  }
  if (text == "TE1" || text == "TE2" || text == "TD1" || text == "TD2") {
    // The digit picks the timer and the second letter the state: "TE2" sets entry 1 to true, "TD1"
    // sets entry 0 to false.
    timers_.enabled[static_cast<std::size_t>(text[2] - '1')] = text[1] == 'E';
  } else if (text == "TO" || text == "TF") {
    timers_.relay = text == "TO";
  } else if (text == "TSO" || text == "TSF") {
    timers_.relayBreak = text == "TSO";
  } else {
    return false;
  }
  return true;
}

bool Emulator::scanCommand(const std::string& text, double t) {
  if (text.size() == 2 && text[0] == 'S' && text[1] >= '1' && text[1] <= '6') {
    static constexpr ScanType kTypes[] = {ScanType::Memory, ScanType::List, ScanType::Range};
    static constexpr ScanResume kResumes[] = {ScanResume::Seek, ScanResume::Time,
                                              ScanResume::Carrier};
    const int n = text[1] - '1';
    // S1 to S3 choose what is scanned, S4 to S6 how a scan resumes: "S5" gives n = 4 and so
    // kResumes[1], Time.
    if (n < 3) {
      scan_.type = kTypes[n];
    } else {
      scan_.resume = kResumes[n - 3];
    }
  } else if (text == "SA") {
    scan_.limitA = radio_.freq();
  } else if (text == "SB") {
    scan_.limitB = radio_.freq();
  } else if (text == "SCO") {
    startScan(t);
  } else if (text == "SCF") {
    // Without a running scan SCF is accepted and changes nothing more.
    if (haltScan()) scanStopped(t);
  } else if (text == "OO") {
    radio_.output = OutputMode::Reports;
  } else if (text == "RF" || text == "RSSF") {
    radio_.output = OutputMode::Samples;
  } else if (text == "OF" || text == "R") {
    radio_.output = OutputMode::None;
  } else if (startsWith(text, "SL")) {
    // Kept as received, without a check, for RSL to send back. "SL" alone empties the list.
    scanList_ = text.substr(2);
  } else {
    return false;
  }
  return true;
}

bool Emulator::memoryCommand(const std::string& text, double t) {
  if (text == "PR") {
    storePending_ = true;
  } else if (startsWith(text, "NC")) {
    const std::string name = channelName(text.substr(2));
    if (radio_.memoryOperation) {
      // In memory operation the name is held twice, in the radio state and in the channel itself,
      // and both must change to stay in step.
      radio_.memoryName = name;
      memories_.rename(radio_.channel, name);
    } else {
      radio_.vfoName = name;
    }
  } else if (startsWith(text, "BR")) {
    requestBlockRead(text.substr(2), t);
  } else if (startsWith(text, "BS")) {
    startBlockStore(text.substr(2));
  } else if (startsWith(text, "C") && !startsWith(text, "CT")) {
    // CT belongs to the memory tune codes; without this exclusion an unknown one such as "CTX"
    // would be reported as a missing channel.
    recall(text.substr(1), t);
  } else {
    return false;
  }
  return true;
}

void Emulator::recall(const std::string& number, double t) {
  const auto n = readWholeNumber(number);
  // A malformed number and a channel that does not exist both end as null and share one refusal.
  // This comes before haltScan(), so a refused recall leaves the scan running.
  const Channel* channel = n ? memories_.find(*n) : nullptr;
  if (!channel) {
    log_.back() += " (no such channel: ignored)";
    return;
  }
  const bool stopped = haltScan();
  radio_.recall(*n, *channel);
  if (stopped) scanStopped(t);
}

void Emulator::storeTo(const std::string& line) {
  const auto n = readWholeNumber(line);
  if (!n || !memories_.contains(*n)) {
    // Makes its own log entry, because command() returns from the store before it logs the line.
    log("PR channel " + printable(line) + " (outside the memory: ignored)");
    return;
  }
  memories_.store(*n, radio_.asChannel());
  log("PR channel " + std::to_string(*n));
}

}  // namespace sim
