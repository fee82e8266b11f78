// The program's only path to the receiver: commands go out as one line each, answers are
// collected from the receive buffer after a fixed settle time.
#pragma once

#include <functional>
#include <string>

#include "platform/machine.h"

namespace talvor {

// How long the receiver is given to act on a command before the next one or the answer is
// read: after a command that sets something, for the answer to a query, between the repeated
// stops of a scan, and for what it takes longer over (a block of channel records, a scan's
// resolution).
inline constexpr double kSettingSettle = 0.03;
inline constexpr double kQuerySettle = 0.15;
inline constexpr double kStopSettle = 0.33;
inline constexpr double kSlowSettle = 0.5;

// What the link tells its owner about, for the operator to see.
enum class LinkNotice {
  // A command was dropped: the receiver held CTS low for longer than kCtsHoldLimit.
  heldByCts,
  // The device hung up or failed (an adapter pulled out): the link closed it and tries to
  // open it again every kReconnectInterval seconds.
  disconnected,
  // The device opened again; the receiver behind it has not been woken yet.
  reconnected,
  // The trace of the line could not be written any more; the line goes on without it.
  traceStopped,
};

class SerialLink {
 public:
  explicit SerialLink(Machine& machine);

  // Called with every notice as it happens; the link itself never shows anything.
  void setNoticeHandler(std::function<void(LinkNotice)> handler) { notice_ = std::move(handler); }

  // Opens the device named by the configuration; false with a reason in `error`.
  bool OCOMM(const std::string& device, std::string& error);
  void closeLink();
  bool isOpen() const { return open_; }

  // True while the device opened is gone and the link waits for it to come back: sends are
  // dropped (without the CTS notice) and nothing is read.
  bool disconnected() const { return lost_; }
  // Notices a device that has hung up and, while it is gone, tries to open it again when an
  // attempt is due. The link's own waits do this; loops that wait otherwise call it.
  void keepTrying();
  // The elapsed time of the next attempt to open the device again (only while disconnected).
  double nextAttemptAt() const { return nextAttempt_; }

  // A block store is open from its start line to its end line. A device that goes meanwhile,
  // or a byte dropped because CTS held the line, breaks it: the receiver has lost bytes, so
  // whatever followed would land in the wrong memories. The link then owes the receiver the
  // end line, and sends it as soon as the line takes bytes again, before anything else (the
  // wake-up's commands would otherwise be stored).
  void openBlockStore();
  // True once the open block store has been broken: its sender stops there.
  bool blockStoreBroken() const { return blockStoreBroken_; }
  // The block store's sender is done with it (an owed end line stays owed).
  void closeBlockStore();

  // The text and a carriage return; false when it was dropped (see LinkNotice).
  bool sendCommand(const std::string& text);
  // The bytes exactly, nothing added; false when they were dropped.
  bool sendRaw(const std::string& bytes);

  bool dataWaiting();
  // The next received byte, 0 when none is waiting.
  int readByte();
  void flushInput();

  // Waits the given seconds of elapsed time.
  void SSLEEP(double seconds);
  // Waits the given seconds, counting system ticks for the most of it; a wait of any length
  // lasts its time.
  void DEEPSLP(double seconds);

  // Moves every waiting byte into the reply window (the last 35 characters other than CR and
  // LF); `lastTime` becomes the elapsed time the last byte was read at.
  void GETDATA(std::string& window, double& lastTime);
  // Every waiting byte other than CR and LF, without a length limit.
  std::string readWholeBuffer();

  // How long a command may be held back by CTS before it is dropped.
  static constexpr double kCtsHoldLimit = 2.0;
  // A shorter limit for a caller that must answer within its own time; 0 restores the usual.
  void limitHold(double seconds) { holdLimit_ = seconds > 0 ? seconds : kCtsHoldLimit; }

  // True once "PF" has been sent, until "PO" is; the elapsed time "PO" was last sent at.
  bool powerOffSent() const { return powerOffSent_; }
  double powerOnSentAt() const { return powerOnSentAt_; }
  // How often a device that has gone is looked for again under its name.
  static constexpr double kReconnectInterval = 1.0;

 private:
  // The part of a wait of `remaining` seconds until the next attempt to open the device.
  double untilNextAttempt(double remaining);
  bool transmit(const std::string& bytes);
  // A send dropped because CTS held the line too long.
  void heldByCts();
  // The end line of a broken block store, before anything else goes out; false when the
  // line did not take it (it stays owed).
  bool sendOwedEndLine();
  // Waits until the port has sent everything; false when the line stood still too long or
  // the device went.
  bool drained();
  // True when the device is there to talk to; notices one that has just hung up.
  bool lineUp();
  void tell(LinkNotice notice);

  Machine& machine_;
  std::function<void(LinkNotice)> notice_;
  bool open_ = false;
  std::string device_;
  bool lost_ = false;
  double nextAttempt_ = 0;
  // Set while a notice is being handled: its handler may talk to the receiver, but another
  // reconnection must not start inside it.
  bool telling_ = false;
  double holdLimit_ = kCtsHoldLimit;
  bool powerOffSent_ = false;
  double powerOnSentAt_ = -1;
  bool blockStoreOpen_ = false;
  bool blockStoreBroken_ = false;
  // Some bytes of the open block store have gone out whole.
  bool blockStoreBegun_ = false;
  bool endLineOwed_ = false;
};

}  // namespace talvor
