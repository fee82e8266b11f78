// The command loop's own state.
#pragma once

#include <exception>
#include <string>

namespace talvor {

// Work the COMMAND> prompt does between keys on behalf of others: the set commands of the
// network control port's clients.
class PromptService {
 public:
  virtual ~PromptService() = default;
  virtual void serveAtPrompt() = 0;
};

// Marks `receiverScanning` for as long as a mode in which the receiver may scan runs. A stop
// (a signal, the window closed) that leaves the mode keeps the mark, so that the way out
// stops the receiver's scan.
class ReceiverScanningMark {
 public:
  explicit ReceiverScanningMark(bool& flag) : flag_(flag) { flag_ = true; }
  ~ReceiverScanningMark() {
    if (std::uncaught_exceptions() == unwinding_) flag_ = false;
  }
  ReceiverScanningMark(const ReceiverScanningMark&) = delete;
  ReceiverScanningMark& operator=(const ReceiverScanningMark&) = delete;

 private:
  bool& flag_;
  const int unwinding_ = std::uncaught_exceptions();
};

// Wakes the receiver again as at start-up, for a device that has come back; only the
// commands and their waits: nothing is drawn.
class WakeUpService {
 public:
  virtual ~WakeUpService() = default;
  virtual void wakeReceiverAgain() = 0;
};

// The spectrum display's pointer mode while it runs: a network client's sets land there, the
// frequency moving the pointer as its F key does.
class PointerSetTarget {
 public:
  virtual ~PointerSetTarget() = default;
  // Moves the pointer to `hz` and tunes there; false when it lies outside the display.
  virtual bool moveTo(long long hz) = 0;
  // Reads the status and redraws the pointer mode's status lines; false when no report came.
  virtual bool refreshStatusLines() = 0;
};

struct LoopState {
  std::string commandText;
  std::string radioCode;
  std::string replyText;
  int helpPage = 0;  // 0 before the first drawing, shown as page 1
  bool helpRedraw = true;
  bool pagingEnabled = false;
  bool wakeUpDone = false;
  // Reset at the top of every pass; set by the memory and scan commands while one runs.
  std::string backupFlag = "NO";
  bool channelFormFlag = false;
  // The network control port: clients may change the receiver only at COMMAND> and in the
  // spectrum's pointer mode (pointerTarget then set).
  bool networkAtPrompt = false;
  PointerSetTarget* pointerTarget = nullptr;
  // The elapsed time the prompt is next to serve a client's set kept back; 0 when none waits.
  double networkServeAt = 0;
  // The elapsed time of the operator's last key at a prompt.
  double lastKeyAt = -1e9;
  bool poweredOff = false;
  PromptService* promptService = nullptr;
  WakeUpService* wakeUpService = nullptr;
  // True while the receiver's own scan runs under a scan mode or the spectrum display: a stop
  // by signal or by closing the window then stops it first.
  bool receiverScanning = false;
};

}  // namespace talvor
