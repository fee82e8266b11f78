// Everything the program reaches the machine through. `build/talvor` fills it with the real
// back ends, the scripted runner with virtual ones.
#pragma once

#include <string>

#include "platform/audio_input.h"
#include "platform/clock.h"
#include "platform/file_store.h"
#include "platform/framebuffer.h"
#include "platform/keyboard.h"
#include "platform/network_port.h"
#include "platform/serial_port.h"
#include "platform/shell.h"

namespace talvor {

// Switches the front end between the graphics and the text screen. The window opens lazily
// on the first switch to graphics; failing that, it throws DisplayUnavailable.
class ScreenHost {
 public:
  virtual ~ScreenHost() = default;
  virtual void showMode(ScreenMode mode) = 0;
  // Throws DisplayUnavailable when no window could open, without opening one yet.
  virtual void checkDisplay() {}
  // The title of the window (or of the terminal) that shows the program.
  virtual void setTitle(const std::string&) {}
};

struct DisplayUnavailable {
  std::string reason;
};

struct Machine {
  Clock& clock;
  Keyboard& keyboard;
  SerialPort& serial;
  Framebuffer& frame;
  ScreenHost& screenHost;
  Shell& shell;
  FileStore& files;
  NetworkPort* network = nullptr;  // the network control port, when one listens
  AudioInput* audio = nullptr;     // the sound input, when the program records
};

}  // namespace talvor
