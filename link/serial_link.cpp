#include "link/serial_link.h"

#include <algorithm>
#include <cstdint>

#include "platform/tick_wait.h"

namespace talvor {

namespace {
constexpr std::size_t kReplyWindow = 35;
// A device that sends faster than it is read (a flood, a wrong device) must not keep a reader
// from returning to the waits, where keys and the window are served: every reader takes at
// most this many bytes a call, far more than any answer of the receiver.
constexpr std::size_t kMostBytesPerRead = 65536;
// Waits end within a nanosecond of their time: the rest is below any clock's resolution.
constexpr double kTimeEpsilon = 1e-9;
// Bytes leave a moving line every few milliseconds at any rate the receiver takes; one that
// has stood still longer than this is held, and is looked at less often until the limit.
constexpr double kMovingPoll = 0.001;
constexpr double kStillAfter = 0.02;
constexpr double kStillPoll = 0.05;
// A block store's record is seven setting bytes and a name that a byte 127 may end.
constexpr std::size_t kRecordFinish = 7;
}  // namespace

SerialLink::SerialLink(Machine& machine) : machine_(machine) {}

bool SerialLink::OCOMM(const std::string& device, std::string& error) {
  open_ = machine_.serial.open(device, error);
  device_ = device;
  lost_ = false;
  return open_;
}

void SerialLink::closeLink() {
  if (open_ && !lost_) machine_.serial.close();
  open_ = false;
  lost_ = false;
}

void SerialLink::tell(LinkNotice notice) {
  if (!notice_) return;
  const bool outer = !telling_;
  telling_ = true;
  notice_(notice);
  if (outer) telling_ = false;
}

bool SerialLink::lineUp() {
  if (machine_.serial.traceStopped()) tell(LinkNotice::traceStopped);
  if (!open_ || lost_) return false;
  if (!machine_.serial.hungUp()) return true;
  // Closed at once: the name may come back as a new device, which only a new open reaches.
  machine_.serial.close();
  lost_ = true;
  if (blockStoreOpen_) {
    blockStoreBroken_ = true;
    endLineOwed_ = true;
  }
  nextAttempt_ = machine_.clock.elapsed() + kReconnectInterval;
  tell(LinkNotice::disconnected);
  return false;
}

void SerialLink::keepTrying() {
  if (lineUp() || !open_ || telling_) return;
  const double now = machine_.clock.elapsed();
  // An attempt within a nanosecond of now is due: the waits below that cannot be waited.
  if (now + kTimeEpsilon < nextAttempt_) return;
  nextAttempt_ = now + kReconnectInterval;
  std::string error;
  if (!machine_.serial.open(device_, error)) return;
  lost_ = false;
  if (endLineOwed_ && transmit("")) SSLEEP(kQuerySettle);
  tell(LinkNotice::reconnected);
}

void SerialLink::openBlockStore() {
  blockStoreOpen_ = true;
  blockStoreBroken_ = false;
  blockStoreBegun_ = false;
}

void SerialLink::closeBlockStore() {
  blockStoreOpen_ = false;
  blockStoreBroken_ = false;
}

bool SerialLink::drained() {
  // A receiver that keeps CTS low (off, or no cable) would otherwise hold the program here for
  // ever. Only a line that stops moving counts as held: a long transfer may take longer than
  // the limit.
  double lastMoved = machine_.clock.elapsed();
  std::size_t pending = machine_.serial.outputPending();
  while (pending > 0) {
    // A device that goes while the bytes wait has taken them with it.
    if (!lineUp()) return false;
    const double still = machine_.clock.elapsed() - lastMoved;
    if (still > holdLimit_) return false;
    // A held line is not watched a thousand times a second for the whole limit.
    machine_.clock.wait(
        still < kStillAfter ? kMovingPoll : std::min(kStillPoll, holdLimit_ - still + kMovingPoll));
    const std::size_t now = machine_.serial.outputPending();
    if (now < pending) lastMoved = machine_.clock.elapsed();
    pending = now;
  }
  return true;
}

bool SerialLink::transmit(const std::string& bytes) {
  if (!open_) return true;
  // Nothing goes to a device that has gone, and that is no matter of CTS. A block store begun
  // meanwhile is broken: the rest of it would reach the device once back without its start.
  if (!lineUp()) {
    if (blockStoreOpen_) blockStoreBroken_ = true;
    return false;
  }
  // At most one request is ever unsent: one still held (dropping it did not reach it, as in an
  // adapter's own buffer) goes first, and none is queued behind it, or a receiver that comes
  // back would answer a stale flood of them.
  if (!drained()) {
    if (!lost_) heldByCts();
    return false;
  }
  if (endLineOwed_ && !sendOwedEndLine()) return false;
  machine_.serial.write(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  // The bytes are handed over once the transmitter has taken them all.
  if (!drained()) {
    if (lost_) return false;
    machine_.serial.discardOutput();
    heldByCts();
    return false;
  }
  if (blockStoreOpen_) blockStoreBegun_ = true;
  return true;
}

void SerialLink::heldByCts() {
  // A byte dropped inside a block store would shift every later byte into the wrong
  // memories: the store is broken there, as by a device that goes. Its end line is owed
  // only to a receiver that has taken its start line; to any other it is a stray command.
  if (blockStoreOpen_) {
    blockStoreBroken_ = true;
    if (blockStoreBegun_) endLineOwed_ = true;
  }
  if (notice_) notice_(LinkNotice::heldByCts);
}

bool SerialLink::sendOwedEndLine() {
  endLineOwed_ = false;
  // The receiver may be in the middle of a record, where "}" would be one more of its bytes:
  // seven bytes 127 finish any record it has begun (the rest pass channels over), so the end
  // line ends the store.
  const std::string endLine = std::string(kRecordFinish, '\x7f') + "}\r";
  machine_.serial.write(reinterpret_cast<const std::uint8_t*>(endLine.data()), endLine.size());
  if (drained()) return true;
  // Still owed, whether CTS held it or the device went with it; a store begun behind it
  // cannot go either.
  endLineOwed_ = true;
  if (!lost_) {
    machine_.serial.discardOutput();
    heldByCts();
  } else if (blockStoreOpen_) {
    blockStoreBroken_ = true;
  }
  return false;
}

bool SerialLink::sendCommand(const std::string& text) {
  // A command is one line of text: a control byte inside it (from a file, say) would end it
  // early or act on the receiver as a command of its own.
  std::string line;
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 32 && c != 127) line += c;
  // Whatever routine sends it, a power command tells others whether the receiver is on.
  if (line == "PF") powerOffSent_ = true;
  if (line == "PO") {
    powerOffSent_ = false;
    powerOnSentAt_ = machine_.clock.elapsed();
  }
  return transmit(line + '\r');
}

bool SerialLink::sendRaw(const std::string& bytes) {
  return transmit(bytes);
}

bool SerialLink::dataWaiting() {
  return lineUp() && machine_.serial.dataWaiting();
}

int SerialLink::readByte() {
  if (!lineUp()) return 0;
  int byte = machine_.serial.readByte();
  return byte < 0 ? 0 : byte;
}

void SerialLink::flushInput() {
  for (std::size_t n = 0; n < kMostBytesPerRead && dataWaiting(); ++n) readByte();
}

double SerialLink::untilNextAttempt(double remaining) {
  const double untilAttempt = nextAttempt_ - machine_.clock.elapsed();
  return std::min(remaining, std::max(untilAttempt, kTimeEpsilon));
}

void SerialLink::SSLEEP(double seconds) {
  const double start = machine_.clock.elapsed();
  for (;;) {
    double remaining = seconds - (machine_.clock.elapsed() - start);
    if (remaining <= kTimeEpsilon) return;
    keepTrying();
    // While the device is gone, the wait looks for it again when an attempt is due.
    if (lost_) remaining = untilNextAttempt(remaining);
    machine_.clock.settle(remaining);
  }
}

void SerialLink::DEEPSLP(double seconds) {
  const double start = machine_.clock.elapsed();
  for (;;) {
    double remaining = seconds - (machine_.clock.elapsed() - start);
    if (remaining <= kTimeEpsilon) return;
    keepTrying();
    if (lost_) {
      // Nothing is on the line to time: the wait only has to look for the device again.
      machine_.clock.wait(untilNextAttempt(remaining));
      continue;
    }
    // The tick count gives up on the longest waits: those go in parts it covers.
    waitTicks(machine_.clock, std::min(remaining, kTickWaitLimit / 2));
    // Less than a tick is left: wait it out rather than poll the clock.
    remaining = seconds - (machine_.clock.elapsed() - start);
    if (remaining > 0 && remaining * 18.2 < 1) machine_.clock.wait(remaining);
  }
}

void SerialLink::GETDATA(std::string& window, double& lastTime) {
  for (std::size_t n = 0; n < kMostBytesPerRead && dataWaiting(); ++n) {
    int c = readByte();
    lastTime = machine_.clock.elapsed();
    if (c == 13 || c == 10) continue;
    if (window.size() >= kReplyWindow) window.erase(0, window.size() - (kReplyWindow - 1));
    window += static_cast<char>(c);
  }
}

std::string SerialLink::readWholeBuffer() {
  std::string text;
  for (std::size_t n = 0; n < kMostBytesPerRead && dataWaiting(); ++n) {
    int c = readByte();
    if (c != 13 && c != 10) text += static_cast<char>(c);
  }
  return text;
}

}  // namespace talvor
