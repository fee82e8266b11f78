// The terminal front end: shows the framebuffer's text grid in the terminal the program was
// started from (ncursesw) and turns the terminal's keys into the program's key values.
// Single-threaded: every call comes from the program's one thread.
#pragma once

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/framebuffer.h"
#include "platform/key_queue.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/terminal/cell_picture.h"

struct screen;
typedef struct screen SCREEN;

namespace talvor {

// True when there is no window system to open a window on, but standard input and output are
// a terminal: the program then runs in the terminal.
bool onlyATerminal();

class TerminalScreen : public Display, public ScreenHost, public Keyboard {
 public:
  explicit TerminalScreen(const Framebuffer& frame);
  ~TerminalScreen() override;
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  // Takes over the terminal at the first switch to graphics; throws DisplayUnavailable when
  // standard input and output are not a terminal.
  void showMode(ScreenMode mode) override;
  void checkDisplay() override;
  void present(const Framebuffer& frame) override;

  std::string pollKey() override;
  bool keyWaiting() override;
  std::string pollEvent() override;
  void dropMouseEvents() override { keys_.dropMouseEvents(); }
  // The xterm title sequence, when the terminal is xterm-like.
  void setTitle(const std::string& title) override;
  // The mouse event of a press at cell (row, column), counted from 0, in the screen's pixels
  // (the middle of the cell); "" for none of ours (exposed for tests).
  static std::string mouseKey(int cellRow, int cellColumn, unsigned long buttons);

  // Takes the keys waiting and a change of the terminal's size, without waiting.
  void pumpEvents();
  unsigned long keysArrived() const { return keys_.arrived(); }
  // True once SIGTERM, SIGHUP or SIGINT came.
  bool quitRequested() const;
  // The signal that ended the run, or 0.
  int stopSignal() const;
  bool isOpen() const { return screen_ != nullptr; }
  int eventDescriptor() const;

  // Gives the terminal back for a command shell and takes it again afterwards, redrawn.
  void suspend();
  void resume();
  bool suspended() const { return suspended_; }

 private:
  void open();
  void close();
  void redrawAll();
  void showSizeMessage();
  void keyFrom(int status, wint_t code);
  void printTextScreen();
  void writeTitle();

  const Framebuffer& frame_;
  SCREEN* screen_ = nullptr;
  bool unicode_ = false;
  bool deepColours_ = false;
  bool tooSmall_ = false;
  bool suspended_ = false;
  std::vector<CellPicture> shown_;
  KeyQueue keys_;
  bool titled_ = false;
  std::string title_ = "TALVOR";
};

}  // namespace talvor
