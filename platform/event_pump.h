#pragma once

namespace talvor {

// A front end's event loop as the system clock's wait drives it.
class EventPump {
 public:
  virtual ~EventPump() = default;
  // Takes what the window system has for us, without waiting.
  virtual void pumpEvents() = 0;
  // How many keys have arrived since the start; a wait ends when it grows.
  virtual unsigned long keysArrived() = 0;
  virtual bool quitRequested() = 0;
  // True when the quit asked for comes from a stop signal rather than the window.
  virtual bool quitBySignal() { return false; }
  // Shows the framebuffer when it has changed since the last time.
  virtual void presentIfChanged() = 0;
  // A descriptor that becomes readable when events arrive, or -1: the wait then wakes every
  // few milliseconds to look, when needsPolling() says that events may come at all.
  virtual int eventDescriptor() = 0;
  // False when no event can come (no window yet, or a driver without input, as the offscreen
  // one), so that a wait need not wake to look.
  virtual bool needsPolling() = 0;
};

}  // namespace talvor
