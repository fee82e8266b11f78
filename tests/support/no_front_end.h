// A front end with no window and no keys, for the tests that run the system clock and serial
// port against a real pseudo-terminal.
#pragma once

#include "platform/event_pump.h"

namespace talvor::testing {

class NoFrontEnd : public EventPump {
 public:
  void pumpEvents() override {}
  unsigned long keysArrived() override { return 0; }
  bool quitRequested() override { return false; }
  void presentIfChanged() override {}
  int eventDescriptor() override { return -1; }
  bool needsPolling() override { return false; }
};

}  // namespace talvor::testing
