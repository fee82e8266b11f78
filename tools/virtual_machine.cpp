/*
 * Runs the program's clock, keys and serial line on one virtual time, which only advanceTo moves.
 * Written bytes are queued with their arrival times; advanceTo hands them to the receiver in order
 * and collects its answers for readByte. wait and pass step from event to event up to the granted
 * deadline, then call back for the script to grant more.
 */
#include "tools/virtual_machine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "tools/simulated_time.h"

namespace talvor::runner {

// Without a given store, files_ refers to this object's own disk_. The receiver and a given store
// must outlive the machine.
VirtualMachine::VirtualMachine(sim::Receiver& radio, double startTimeOfDay, FileStore* files)
    : radio_(radio), files_(files ? *files : disk_), timeOfDayAtZero_(startTimeOfDay) {}

Machine VirtualMachine::machine() {
  return Machine{*this, *this, *this, frame_, *this, *this, files_, &network_};
}

double VirtualMachine::timeOfDay() {
  return wrappedTimeOfDay(timeOfDayAtZero_, now_);
}

long VirtualMachine::dayNumber() {
  constexpr long kFirstDay = 10957;  // 2000-01-01
  // A start at 86000 s plus 500 s elapsed makes 86500, one whole day, so the result is 10958.
  return kFirstDay + static_cast<long>(std::floor((timeOfDayAtZero_ + now_) / 86400.0));
}

// Shifts the offset and leaves elapsed time alone: setting 3600 when now_ is 100 stores 3500.
bool VirtualMachine::setTimeOfDay(double secondsSinceMidnight) {
  timeOfDayAtZero_ = secondsSinceMidnight - now_;
  return true;
}

// Ends early when a key, a byte or a prompt wakeup arrives, seen as a change in the counts taken
// at the start.
void VirtualMachine::wait(double seconds) {
  const double target = waitTarget(now_, seconds);
  const unsigned long keysBefore = keys_.arrived();
  const unsigned long bytesBefore = bytesArrived_;
  const unsigned long wakeupsBefore = network_.promptWakeups();
  for (;;) {
    network_.service();
    if (keys_.arrived() != keysBefore || bytesArrived_ != bytesBefore) return;
    if (network_.promptWakeups() != wakeupsBefore) return;
    if (now_ >= target) return;
    double next = std::min(target, nextEvent());
    // With a deadline of 2 and a target of 5, time stops at 2 and the callback runs. It must grant
    // time, cause an arrival or throw, or the loop repeats without end.
    if (next > deadline_) {
      advanceTo(deadline_);
      if (keys_.arrived() != keysBefore || bytesArrived_ != bytesBefore) return;
      if (onBlocked_) onBlocked_();
      continue;
    }
    advanceTo(next);
  }
}

// Unlike wait, goes on through arrivals, which stay queued for the program.
void VirtualMachine::pass(double seconds) {
  const double target = waitTarget(now_, seconds);
  while (now_ < target) {
    network_.service();
    const double next = std::min(target, nextEvent());
    if (next > deadline_) {
      advanceTo(deadline_);
      if (onBlocked_) onBlocked_();
      continue;
    }
    advanceTo(next);
  }
}

double VirtualMachine::nextEvent() const {
  double next = radio_.nextEventTime();
  if (!toRadio_.empty()) next = std::min(next, toRadio_.front().arrival);
  return next;
}

// Brings the receiver to each byte's arrival before handing the byte over, so that it acts in the
// right order.
void VirtualMachine::advanceTo(double t) {
  if (t < now_) t = now_;
  while (!toRadio_.empty() && toRadio_.front().arrival <= t) {
    LineByte b = toRadio_.front();
    toRadio_.pop_front();
    radio_.advanceTo(b.arrival);
    radio_.receiveByte(b.byte, b.arrival);
    logSent(b.byte, b.arrival);
  }
  radio_.advanceTo(t);
  std::uint8_t byte = 0;
  while (radio_.takeOutput(t, byte)) {
    // Output is taken even with the port closed, so that it is lost and not delivered after a
    // later open.
    if (!portOpen_ || unplugged_) continue;
    received_.push_back(byte);
    ++bytesArrived_;
  }
  now_ = t;
}

void VirtualMachine::queueKey(const std::string& key) {
  keys_.push(key);
}

void VirtualMachine::unplug() {
  unplugged_ = true;
  toRadio_.clear();
  heldByCts_.clear();
  received_.clear();
  ++bytesArrived_;  // a hang-up ends a wait, as poll() reports it at once
}

void VirtualMachine::replug() {
  unplugged_ = false;
  // The device that comes back is a new one: the program must open it again.
  portOpen_ = false;
}

void VirtualMachine::holdCts(bool held) {
  // Must change before the write below, which would otherwise hold the released bytes again.
  ctsHeld_ = held;
  if (held) return;
  std::vector<std::uint8_t> bytes(heldByCts_.begin(), heldByCts_.end());
  heldByCts_.clear();
  write(bytes.data(), bytes.size());
}

std::string VirtualMachine::pollKey() {
  return keys_.take();
}

bool VirtualMachine::open(const std::string&, std::string& error) {
  if (unplugged_) {
    error = "No such file or directory";
    return false;
  }
  portOpen_ = true;
  received_.clear();
  return true;
}

void VirtualMachine::write(const std::uint8_t* data, std::size_t length) {
  if (!portOpen_ || unplugged_) return;
  if (ctsHeld_) {
    heldByCts_.insert(heldByCts_.end(), data, data + length);
    return;
  }
  for (std::size_t i = 0; i < length; ++i) {
    // Bytes follow one another: three written at 1.0 on an idle line arrive 1/960, 2/960 and 3/960
    // s later.
    lineFreeAt_ = std::max(lineFreeAt_, now_) + kByteTime;
    toRadio_.push_back({data[i], lineFreeAt_});
  }
}

std::size_t VirtualMachine::outputPending() {
  std::size_t pending = heldByCts_.size();
  for (const LineByte& b : toRadio_)
    if (b.arrival > now_) ++pending;
  return pending;
}

void VirtualMachine::discardOutput() {
  toRadio_.clear();
  heldByCts_.clear();
  // Frees the line at once, so the next byte does not queue behind discarded ones.
  lineFreeAt_ = now_;
}

int VirtualMachine::readByte() {
  if (received_.empty()) return -1;
  int byte = received_.front();
  received_.pop_front();
  // Returns 0 to 255, so a byte of 0xff stays distinct from the -1 for no data.
  return byte;
}

namespace {
std::string printable(const std::string& bytes) {
  std::string text;
  for (const char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    if (c < 32 || c > 126) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02x>", c);
      text += hex;
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}
}  // namespace

void VirtualMachine::closeUnterminated(double now) {
  if (!sentPending_.empty() && now - sentLastByte_ >= kUnterminatedGap) {
    sentLines_.push_back("~ " + printable(sentPending_));
    sentPending_.clear();
  }
}

void VirtualMachine::logSent(std::uint8_t byte, double arrival) {
  // Comes before the new byte is added: "AB" ending at 1.0 and a return at 1.6 give "~ AB", then
  // an empty "> " line.
  closeUnterminated(arrival);
  sentLastByte_ = arrival;
  if (byte == '\r') {
    sentLines_.push_back("> " + printable(sentPending_));
    sentPending_.clear();
    return;
  }
  sentPending_ += static_cast<char>(byte);
}

std::vector<std::string> VirtualMachine::takeSentLines() {
  // A fragment younger than the gap stays pending for a later call.
  closeUnterminated(now_);
  std::vector<std::string> lines;
  lines.swap(sentLines_);
  return lines;
}

}  // namespace talvor::runner
