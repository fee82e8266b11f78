#include "console/console.h"

#include <algorithm>
#include <cmath>

#include "platform/tick_wait.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

// More than anyone types ahead; a stuck key must not grow the queue for ever.
constexpr std::size_t kKeptKeysLimit = 256;
constexpr int kCursorColour = 7;
// A key ends the wait for it at once: between empty polls the line waits until its idle work
// is due, at most this long, and never less than the shortest wait.
constexpr double kKeyPoll = 1.0;
constexpr double kShortestPoll = 0.001;

}  // namespace

Console::Console(Machine& machine) : machine_(machine) {}

void Console::setGraphicsScreen() {
  machine_.frame.setMode(ScreenMode::Graphics);
  machine_.screenHost.showMode(ScreenMode::Graphics);
  row_ = 1;
  column_ = 1;
}

void Console::setTextScreen() {
  machine_.frame.setMode(ScreenMode::Text);
  machine_.screenHost.showMode(ScreenMode::Text);
  row_ = 1;
  column_ = 1;
}

void Console::clearScreen() {
  machine_.frame.clear();
  row_ = 1;
  column_ = 1;
}

void Console::moveCursor(int row, int column, bool hide) {
  if (row >= 1 && row <= machine_.frame.rows()) row_ = row;
  if (column >= 1 && column <= Framebuffer::kColumns) column_ = column;
  if (hide) cursorHidden_ = true;
}

void Console::newLine() {
  column_ = 1;
  if (row_ >= machine_.frame.rows()) {
    machine_.frame.scrollUp();
  } else {
    ++row_;
  }
}

void Console::putCharacter(unsigned char c) {
  if (column_ > Framebuffer::kColumns) newLine();
  machine_.frame.putChar(row_, column_, c);
  ++column_;
}

void Console::printText(const std::string& text) {
  for (char c : text) putCharacter(static_cast<unsigned char>(c));
}

void Console::printLine(const std::string& text) {
  printText(text);
  newLine();
}

void Console::printFormatted(const std::string& mask, const std::string& text) {
  printText(formatMask(mask, text));
}

void Console::printFormatted(const std::string& mask, double value) {
  printText(formatMask(mask, value));
}

void Console::printAt(int row, int column, const std::string& text) {
  moveCursor(row, column);
  printLine(text);
}

void Console::blankRow(int row) {
  moveCursor(row, 1);
  printLine(std::string(80, ' '));
}

std::string Console::pollKey() {
  if (keptKeys_.empty()) return machine_.keyboard.pollKey();
  std::string key = keptKeys_.front();
  keptKeys_.pop_front();
  return key;
}

std::string Console::pollEvent() {
  if (keptKeys_.empty()) return machine_.keyboard.pollEvent();
  std::string key = keptKeys_.front();
  keptKeys_.pop_front();
  return key;
}

bool Console::keyWaiting() {
  return !keptKeys_.empty() || machine_.keyboard.keyWaiting();
}

bool Console::escapeTyped() {
  bool escape = false;
  for (std::string key = machine_.keyboard.pollKey(); !key.empty();
       key = machine_.keyboard.pollKey()) {
    if (keys::isPlain(key, keys::kEsc) && !escape) {
      escape = true;
    } else if (keptKeys_.size() < kKeptKeysLimit) {
      keptKeys_.push_back(key);
    }
  }
  return escape;
}

std::string Console::editLine(const std::string& prompt) {
  printText(prompt);
  const int row = row_;
  const int startColumn = column_;
  std::string line;
  auto drawCursor = [&](int colour) {
    int x = 8 * (startColumn - 1 + static_cast<int>(line.size()));
    if (x > 632) return;
    machine_.frame.drawLine(x, 16 * row - 1, x + 8, 16 * row - 1,
                            static_cast<std::uint8_t>(colour));
  };
  drawCursor(kCursorColour);
  for (;;) {
    std::string key = pollKey();
    if (key.empty()) {
      const double due = idleWork_ ? idleWork_() : kKeyPoll;
      // Keys that came while the idle work talked to the receiver wake no wait.
      if (machine_.keyboard.keyWaiting()) continue;
      clock().wait(std::clamp(due, kShortestPoll, kKeyPoll));
      continue;
    }
    if (key.size() != 1) continue;  // extended keys do not edit a prompt line
    char c = key[0];
    if (c == keys::kEnter) {
      drawCursor(Framebuffer::kBlack);
      break;
    }
    if (c == keys::kBackspace) {
      if (!line.empty()) {
        drawCursor(Framebuffer::kBlack);
        line.pop_back();
        machine_.frame.putChar(row, startColumn + static_cast<int>(line.size()), ' ');
        drawCursor(kCursorColour);
      }
      continue;
    }
    if (static_cast<unsigned char>(c) < 32) continue;
    if (startColumn + static_cast<int>(line.size()) > Framebuffer::kColumns) continue;
    drawCursor(Framebuffer::kBlack);
    machine_.frame.putChar(row, startColumn + static_cast<int>(line.size()),
                           static_cast<std::uint8_t>(c));
    line += c;
    drawCursor(kCursorColour);
  }
  row_ = row;
  column_ = startColumn + static_cast<int>(line.size());
  newLine();
  return line;
}

std::string Console::promptRawLine(const std::string& prompt) {
  return editLine(prompt);
}

std::string Console::promptLine(const std::string& prompt) {
  for (;;) {
    std::string line = trimBlanks(editLine(prompt));
    if (line.size() >= 2 && line.front() == '"') {
      std::size_t close = line.find('"', 1);
      if (close != std::string::npos) return line.substr(1, close - 1);
      return line.substr(1);
    }
    if (line.find(',') == std::string::npos) return line;
    printLine("Redo from start");
  }
}

void Console::pauseOrKey(int seconds) {
  const double until = clock().elapsed() + seconds;
  while (!machine_.keyboard.keyWaiting()) {
    double remaining = until - clock().elapsed();
    if (remaining <= 1e-9) break;
    clock().wait(remaining);
  }
}

void Console::drawLine(double x1, double y1, double x2, double y2, int colour) {
  machine_.frame.drawLine(static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1)),
                          static_cast<int>(std::lround(x2)), static_cast<int>(std::lround(y2)),
                          static_cast<std::uint8_t>(colour & 15));
}

void Console::drawBox(double x1, double y1, double x2, double y2, int colour) {
  machine_.frame.drawBox(static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1)),
                         static_cast<int>(std::lround(x2)), static_cast<int>(std::lround(y2)),
                         static_cast<std::uint8_t>(colour & 15));
}

void Console::CLR22END() {
  for (int row = 22; row <= 28; ++row) blankRow(row);
}

void Console::CLR919() {
  for (int row = 9; row <= 19; ++row) blankRow(row);
}

void Console::CLR2628() {
  for (int row = 26; row <= 28; ++row) blankRow(row);
}

void Console::TICKWAIT(double seconds) {
  waitTicks(clock(), seconds);
}

}  // namespace talvor
