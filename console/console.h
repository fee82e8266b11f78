// The single layer through which the program reaches the screen and the keyboard: screen
// modes, text by row and column, formatted numbers, blanking, keys, prompted input, lines.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/machine.h"

namespace talvor {

class Console {
 public:
  explicit Console(Machine& machine);

  void setGraphicsScreen();
  void setTextScreen();
  void clearScreen();

  // column 0 leaves the column unchanged.
  void moveCursor(int row, int column = 0, bool hide = false);
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }

  void printText(const std::string& text);
  void printLine(const std::string& text = "");
  void printFormatted(const std::string& mask, const std::string& text);
  void printFormatted(const std::string& mask, double value);
  // moveCursor(row, column) then printLine(text): how most texts reach the screen.
  void printAt(int row, int column, const std::string& text);
  void blankRow(int row);

  // Keys set aside by escapeTyped come first, in the order they were typed.
  std::string pollKey();
  // pollKey, or the next mouse event when one came first (for the readers that use the mouse).
  std::string pollEvent();
  bool keyWaiting();
  void dropMouseEvents() { machine_.keyboard.dropMouseEvents(); }
  // For waits that Esc gives up: true when an Esc was typed, which is taken. Every other key
  // typed meanwhile is set aside for the next reader, so that a command typed ahead is kept.
  bool escapeTyped();
  // One line, leading and trailing blanks removed, quotes taken off; a comma outside quotes
  // asks again after "Redo from start".
  std::string promptLine(const std::string& prompt);
  // One line exactly as typed.
  std::string promptRawLine(const std::string& prompt);
  // Waits the seconds or until a key is pressed; the key stays for the next reader. Keys set
  // aside before the pause do not cut it short.
  void pauseOrKey(int seconds);
  // Work done between keys while promptLine and promptRawLine wait for a line (the owner's:
  // the console knows nothing of it); it gives the seconds until it is due again.
  void setIdleWork(std::function<double()> work) { idleWork_ = std::move(work); }

  void drawLine(double x1, double y1, double x2, double y2, int colour);
  void drawBox(double x1, double y1, double x2, double y2, int colour);

  void CLR22END();
  void CLR919();
  void CLR2628();

  // A wait counted in system ticks: floor(s * 18.2) tick changes; nothing below one tick.
  void TICKWAIT(double seconds);

  Clock& clock() { return machine_.clock; }
  Framebuffer& frame() { return machine_.frame; }
  Machine& machine() { return machine_; }

 private:
  void putCharacter(unsigned char c);
  void newLine();
  std::string editLine(const std::string& prompt);

  Machine& machine_;
  int row_ = 1;
  int column_ = 1;
  bool cursorHidden_ = false;
  std::deque<std::string> keptKeys_;
  std::function<double()> idleWork_;
};

}  // namespace talvor
