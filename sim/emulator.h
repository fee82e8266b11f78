// The receiver itself, behind the Receiver facade: its state and how it reacts to what the
// program sends and to the passing of time.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "sim/clocks.h"
#include "sim/command_reader.h"
#include "sim/line_output.h"
#include "sim/memories.h"
#include "sim/radio_state.h"
#include "sim/receiver.h"
#include "sim/scan.h"
#include "sim/signal_model.h"

namespace sim {

// Seconds from the time given to answer() until its first byte may start: 0.005 s is 4.8 byte
// times at 960 bytes a second.
constexpr double kAnswerDelay = 0.005;
constexpr double kBlockReadDelay = 0.1;

// Time comes from the host, as seconds passed to receive(), advance() and takeOutput(). advance()
// runs what has fallen due and moves now_ forward, never back. Controls such as tuneKnob() and
// setSquelch() take no time and act at now_, so the host has to advance first.
class Emulator {
 public:
  Emulator(Model model, double timeOfDay);

  void receive(std::uint8_t byte, double t);
  void advance(double t);
  double nextEvent() const;
  bool takeOutput(double t, std::uint8_t& byte);

  void setAnswering(bool on);
  void addSignal(double khz, int raw);
  void tuneKnob(double khz);
  void setSquelch(int raw);
  void setNoise(bool on);
  void setLineFault(LineFault fault, bool on);

  Model model() const { return model_; }
  std::string takeLog();

 private:
  // A block read waiting for its time. advance() looks at the front entry alone, so entries must
  // be queued in order of `due`.
  struct BlockRead {
    double due;
    int first;
    int last;
  };

  // commands.cpp
  void act(const Frame& frame, double t);
  void command(const std::string& text, double t);
  bool setting(const std::string& text);
  bool panelControl(const std::string& text, double t);
  bool query(const std::string& text, double t);
  bool clockCommand(const std::string& text, double t);
  bool scanCommand(const std::string& text, double t);
  bool memoryCommand(const std::string& text, double t);
  void tune(const std::string& number, double t);
  void step(int direction);
  void recall(const std::string& number, double t);
  void storeTo(const std::string& line);

  // block_transfer.cpp
  void requestBlockRead(const std::string& range, double t);
  void sendBlockRead(const BlockRead& request);
  void startBlockStore(const std::string& channel);
  void blockRecord(const Frame& frame);
  void blockPass();
  void blockEnd();
  void workingSettings(const SettingBytes& bytes, double t);

  // scan.cpp
  void startScan(double t);
  // Tells whether a scan was on and sends nothing, so that a caller can finish its change before
  // scanStopped() reports the result.
  bool haltScan();
  void scanStopped(double t);
  void scanTick(double t);
  // Tunes to the scan's first or next place; false when there is nothing to scan.
  bool scanPosition(bool first);
  void holdOrStop(double t);
  void resumeScan(double t);
  void scanConditionsChanged();
  void scanReport(double t);

  // receiver.cpp
  void answer(std::string_view text, double t);
  // Every byte the receiver sends goes out here, through the line faults in force.
  void transmit(std::string bytes, double start);
  void log(std::string line);
  int signalNow(double t) const;

  Model model_;
  double now_ = 0;
  bool powered_ = true;
  // Off works both ways: receive() drops the byte and answer() sends nothing, while scans keep
  // stepping.
  bool answering_ = true;
  bool garbage_ = false;
  bool truncate_ = false;
  // Moves on with every garbled byte and is not reset by setLineFault(), so what comes out depends
  // on how many bytes were garbled before.
  std::uint32_t garbageSeed_ = 0x2545F491u;
  RadioState radio_;
  Memories memories_;
  SignalModel band_;
  ReceiverClock localClock_;
  ReceiverClock utcClock_;
  Timers timers_;
  LineOutput line_;
  CommandReader reader_;
  ScanState scan_;
  std::string scanList_;
  bool storePending_ = false;  // "PR" waits for its channel line
  bool blockValid_ = false;
  int blockChannel_ = 0;
  int blockStored_ = 0;
  int blockPassed_ = 0;
  std::deque<BlockRead> blockReads_;
  std::vector<Frame> frames_;
  std::vector<std::string> log_;
};

// Bytes 32-126 as they are, every other byte as <hh>.
std::string printable(std::string_view bytes);

}  // namespace sim
