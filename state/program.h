// The state of one run of the program: plain records that live for the whole run and are
// passed by reference to the routines that use them, and the two service objects, the
// console and the serial link. Data only: no routine is declared here.
#pragma once

#include "console/console.h"
#include "link/serial_link.h"
#include "platform/machine.h"
#include "state/channel_state.h"
#include "state/clock_state.h"
#include "state/command_history.h"
#include "state/display_state.h"
#include "state/loop_state.h"
#include "state/options.h"
#include "state/radio_state.h"
#include "state/recording.h"
#include "state/s_units.h"
#include "state/scan_log.h"
#include "state/scan_settings.h"
#include "state/sweep_record.h"

namespace talvor {

struct Program {
  explicit Program(Machine& m) : machine(m), console(m), link(m) {}

  Machine& machine;
  Console console;
  SerialLink link;
  RuntimeOptions options;
  StatusDecodeTable decodeTable{};
  SUnitTable sUnits{};
  RadioState radio;
  StatusReport report;
  DisplayState display;
  LoopState loop;
  ScanSettings scan;
  ChannelState channels;
  ClockState clocks;
  SweepRecord sweeps;
  ScanLog scanLog;
  RecordingState recording;
  CommandHistory history;
};

}  // namespace talvor
