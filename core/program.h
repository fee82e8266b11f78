// The state of one run of the program: plain records that live for the whole run and are
// passed by reference to the routines that use them.
#pragma once

#include "channels/channel_state.h"
#include "clock/clock_state.h"
#include "core/loop_state.h"
#include "core/options.h"
#include "platform/machine.h"
#include "radio/radio_state.h"
#include "radio/s_units.h"
#include "radio/serial_link.h"
#include "scan/scan_settings.h"
#include "screen/console.h"
#include "screen/display_state.h"

namespace talvor {

struct Program {
  explicit Program(Machine& m) : machine(m), console(m), link(m, console) {}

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
};

// Runs the program on the given machine until END, EXIT or POWER OFF; the exit status.
int runTalvor(Machine& machine);

}  // namespace talvor
