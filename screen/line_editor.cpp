#include "screen/line_editor.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/keyboard.h"
#include "screen/help_pages.h"
#include "screen/periodic.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

constexpr double kKeyPollInterval = 0.02;
constexpr double kClockPeriod = 5;
constexpr int kCursorColour = 7;
constexpr int kEraseColour = 0;

// The overwrite buffer: positions count from 1; the line is cells 1 to lineEnd - 1.
struct LineBuffer {
  std::string cells = std::string(kLineCells, ' ');
  int lineEnd = 1;
  int cursor = 1;

  std::string text() const { return cells.substr(0, static_cast<std::size_t>(lineEnd - 1)); }
};

class Editor {
 public:
  Editor(Program& program, const std::string& prompt, int row, int column)
      : program_(program), console_(program.console), prompt_(prompt), row_(row), column_(column) {}

  std::string run() {
    double lastRefresh = console_.clock().elapsed();
    double lastPoll = -std::numeric_limits<double>::infinity();
    for (;;) {
      periodicStep(program_, lastRefresh);
      if (program_.loop.promptService) program_.loop.promptService->serveAtPrompt();
      waitSince(lastPoll);
      show();

      lastPoll = console_.clock().elapsed();
      const std::string key = console_.pollKey();
      if (key.empty()) {
        idle(lastRefresh);
        continue;
      }
      program_.loop.lastKeyAt = lastPoll;
      if (program_.loop.pagingEnabled) pageSummary(key);
      const std::string result = upperCased(line_.text());
      if (keys::isPlain(key, keys::kEnter)) {
        drawCursor(kEraseColour);
        return result;
      }
      edit(key);
      // The key shows at once, not a poll later.
      show();
    }
  }

 private:
  void waitSince(double lastPoll) {
    Clock& clock = console_.clock();
    for (;;) {
      const double remaining = kKeyPollInterval - (clock.elapsed() - lastPoll);
      if (remaining <= 1e-9) return;
      clock.wait(remaining);
    }
  }

  // No key at this poll: sleep until a key comes or the periodic step is due, rather than
  // wake 50 times a second (or at all) for nothing.
  void idle(double lastRefresh) {
    Clock& clock = console_.clock();
    const DisplayState& display = program_.display;
    double due =
        std::min(display.lastClockDraw + kClockPeriod, lastRefresh + refreshPeriodOf(display));
    // A device that has gone is looked for again once a second.
    if (program_.link.disconnected()) due = std::min(due, program_.link.nextAttemptAt());
    // A network client's set kept back is served when its turn comes.
    if (program_.loop.networkServeAt > 0) due = std::min(due, program_.loop.networkServeAt);
    const double idle = due - clock.elapsed();
    if (idle > 0) clock.wait(idle);
  }

  void show() {
    console_.moveCursor(row_, column_, true);
    console_.printText(prompt_);
    console_.printLine(line_.text());
    drawCursor(kCursorColour);
  }

  void drawCursor(int colour) {
    const int x = 8 * (column_ - 2 + static_cast<int>(prompt_.size()) + line_.cursor);
    const int y = 16 * row_ - 1;
    console_.drawLine(x, y, x + 8, y, colour);
  }

  void pageSummary(const std::string& key) {
    int& page = program_.loop.helpPage;
    if (keys::isExtended(key, keys::kHome)) {
      page = 1;
    } else if (keys::isExtended(key, keys::kPgUp)) {
      page -= 1;
    } else if (keys::isExtended(key, keys::kEnd)) {
      page = kHelpPages;
    } else if (keys::isExtended(key, keys::kPgDn)) {
      page += 1;
    } else {
      return;
    }
    page = std::clamp(page, 1, kHelpPages);
    R8ACMDS(program_, page);
  }

  void edit(const std::string& key) {
    if (keys::isPlain(key, keys::kBackspace)) {
      drawCursor(kEraseColour);
      if (line_.lineEnd > 1) --line_.lineEnd;
      if (line_.cursor > 1) --line_.cursor;
      line_.cells[static_cast<std::size_t>(line_.cursor - 1)] = ' ';
      clearRestOfRow();
    } else if (keys::isExtended(key, keys::kLeft)) {
      drawCursor(kEraseColour);
      if (line_.cursor > 1) --line_.cursor;
      clearRestOfRow();
    } else if (keys::isExtended(key, keys::kRight)) {
      drawCursor(kEraseColour);
      if (line_.cursor < line_.lineEnd) ++line_.cursor;
      clearRestOfRow();
    } else if (key.size() == 1 && line_.cursor <= usableCells()) {
      line_.cells[static_cast<std::size_t>(line_.cursor - 1)] = key[0];
      if (line_.cursor == line_.lineEnd) ++line_.lineEnd;
      ++line_.cursor;
    }
  }

  // The 50 cells, less what would run past column 80 after a long prompt: a line that wrapped
  // onto the next row could not be edited or cleared there.
  int usableCells() const {
    const int room = 80 - (column_ + static_cast<int>(prompt_.size())) + 1;
    return std::clamp(room, 0, kLineCells);
  }

  // Blanks from the first free column to column 79, where a shortened line left its old end.
  void clearRestOfRow() {
    const int start = column_ + static_cast<int>(prompt_.size()) + line_.lineEnd - 1;
    if (start < 1 || start >= 80) return;
    console_.moveCursor(row_, start, true);
    console_.printLine(std::string(static_cast<std::size_t>(80 - start), ' '));
  }

  Program& program_;
  Console& console_;
  const std::string& prompt_;
  const int row_;
  const int column_;
  LineBuffer line_;
};

}  // namespace

std::string INNER(Program& program, const std::string& prompt, int row, int column) {
  return Editor(program, prompt, row, column).run();
}

std::string INNER2(Program& program, double& lastRefresh) {
  periodicStep(program, lastRefresh);
  std::string key = program.console.pollKey();
  return key.size() == 1 ? upperCased(key) : key;
}

}  // namespace talvor
