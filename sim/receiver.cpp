/*
 * Runs the emulator on the host's time and wraps it in the Receiver facade, which only forwards. A
 * byte first lets overdue events run through advance(), then goes to the command reader, and the
 * frames it completes are acted on. Answers pass from answer() through transmit(), which applies
 * the line faults, into the timed output queue. The host asks nextEvent() when to come back and
 * drains takeOutput().
 */
#include "sim/receiver.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "sim/emulator.h"

namespace sim {

namespace {

int memoryCount(Model model) {
  return model == Model::R8B ? 1000 : 440;
}

}  // namespace

std::string printable(std::string_view bytes) {
  std::string text;
  for (char c : bytes) {
    // Where char is signed, 0x80 would otherwise turn negative and print as a long run of f
    // digits.
    const auto b = static_cast<unsigned char>(c);
    if (b >= 32 && b <= 126) {
      text += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02x>", b);
      text += hex;
    }
  }
  return text;
}

Emulator::Emulator(Model model, double timeOfDay)
    : model_(model), memories_(memoryCount(model)), localClock_(timeOfDay), utcClock_(timeOfDay) {}

void Emulator::receive(std::uint8_t byte, double t) {
  // Scan steps and block reads due by t must act before the byte, or a command would meet a state
  // that is out of date.
  advance(t);
  if (!answering_) return;  // a pulled cable: nothing arrives
  frames_.clear();
  reader_.setBinaryFrames(powered_);
  reader_.feed(byte, frames_);
  for (const Frame& frame : frames_) act(frame, now_);
}

void Emulator::advance(double t) {
  // Runs due events one at a time, looking for the earliest afresh, because handling one can
  // change when the next is due. Infinity stands for nothing due and ends the loop for a finite t.
  for (;;) {
    const double tick = scan_.nextTick();
    const double read =
        blockReads_.empty() ? std::numeric_limits<double>::infinity() : blockReads_.front().due;
    const double next = std::min(tick, read);
    if (next > t) break;
    now_ = std::max(now_, next);
    // At equal times the block read goes before the scan step.
    if (read <= tick) {
      const BlockRead request = blockReads_.front();
      blockReads_.pop_front();
      sendBlockRead(request);
    } else {
      scanTick(next);
    }
  }
  now_ = std::max(now_, t);
}

double Emulator::nextEvent() const {
  // Only completions after now_ count. Bytes already complete but not yet taken are not announced
  // again, so the host should empty takeOutput() after each advance.
  double next = std::min(line_.nextCompletionAfter(now_), scan_.nextTick());
  if (!blockReads_.empty()) next = std::min(next, blockReads_.front().due);
  return next;
}

bool Emulator::takeOutput(double t, std::uint8_t& byte) {
  if (t > now_) advance(t);
  return line_.take(t, byte);
}

void Emulator::setAnswering(bool on) {
  // Bytes complete by now_ can still be taken; those on their way are lost.
  if (!on) line_.cut(now_);
  answering_ = on;
}

void Emulator::addSignal(double khz, int raw) {
  band_.addCarrier(freqFromKhz(khz), raw);
  // A scan holding on a steady signal may have stopped its ticks, and this wakes it to look again.
  scanConditionsChanged();
}

void Emulator::tuneKnob(double khz) {
  const Freq f = freqFromKhz(khz);
  if (!powered_ || !inTuningRange(f)) return;
  // The scan halts before the tuning changes and reports after it, so the report shows the new
  // frequency and no scan. toVfo() has to come before setFreq(), which would otherwise retune the
  // memory copy.
  const bool stopped = haltScan();
  radio_.toVfo();
  radio_.setFreq(f);
  if (stopped) scanStopped(now_);
}

void Emulator::setSquelch(int raw) {
  band_.setSquelch(raw);
  scanConditionsChanged();
}

void Emulator::setNoise(bool on) {
  band_.setNoise(on);
  scanConditionsChanged();
}

std::string Emulator::takeLog() {
  std::string text;
  for (const std::string& line : log_) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  log_.clear();
  return text;
}

void Emulator::answer(std::string_view text, double t) {
  if (!answering_ || !powered_) return;
  std::string bytes(text);
  bytes += "\r\n";
  transmit(std::move(bytes), t + kAnswerDelay);
}

void Emulator::setLineFault(LineFault fault, bool on) {
  (fault == LineFault::Garbage ? garbage_ : truncate_) = on;
}

void Emulator::transmit(std::string bytes, double start) {
  if (truncate_ && !bytes.empty()) {
    // Text keeps its line end: "AB\r\n" goes out as "A\r\n", and a bare "\r\n" stays whole. Bytes
    // without a line end lose their last one. This must come before the garbling, which would hide
    // the line end.
    const bool lineEnd = bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0;
    if (!lineEnd)
      bytes.pop_back();
    else if (bytes.size() > 2)
      bytes.erase(bytes.size() - 3, 1);
  }
  if (garbage_) {
    for (char& c : bytes) {
      // Unsigned arithmetic wraps at 32 bits. The top byte is used because the low bits of such a
      // generator repeat soon.
      garbageSeed_ = garbageSeed_ * 1664525u + 1013904223u;  // the same bytes every run
      c = static_cast<char>(garbageSeed_ >> 24);
    }
  }
  line_.send(bytes, start);
}

void Emulator::log(std::string line) {
  log_.push_back(std::move(line));
}

int Emulator::signalNow(double t) const {
  return band_.level(radio_.freq(), t);
}

// The facade.

struct Receiver::State {
  State(Model model, double timeOfDay) : emulator(model, timeOfDay) {}
  Emulator emulator;
};

Receiver::Receiver(Model model, double timeOfDay)
    : state_(std::make_unique<State>(model, timeOfDay)) {}
// Defined here because unique_ptr needs the complete State to delete it.
Receiver::~Receiver() = default;

void Receiver::receiveByte(std::uint8_t byte, double t) {
  state_->emulator.receive(byte, t);
}
void Receiver::advanceTo(double t) {
  state_->emulator.advance(t);
}
double Receiver::nextEventTime() const {
  return state_->emulator.nextEvent();
}
bool Receiver::takeOutput(double t, std::uint8_t& byte) {
  return state_->emulator.takeOutput(t, byte);
}
void Receiver::setAnswering(bool on) {
  state_->emulator.setAnswering(on);
}
void Receiver::addSignal(double khz, int raw) {
  state_->emulator.addSignal(khz, raw);
}
void Receiver::tuneKnob(double khz) {
  state_->emulator.tuneKnob(khz);
}
void Receiver::setSquelch(int raw) {
  state_->emulator.setSquelch(raw);
}
void Receiver::setNoise(bool on) {
  state_->emulator.setNoise(on);
}
void Receiver::setLineFault(LineFault fault, bool on) {
  state_->emulator.setLineFault(fault, on);
}
Model Receiver::model() const {
  return state_->emulator.model();
}
std::string Receiver::takeLog() {
  return state_->emulator.takeLog();
}

}  // namespace sim
